// A skill object's look as data: the same shaped, coloured parts as a fighter's figure (posed
// by the object's animator), with a soft glow around every part and a fading trail behind it
// along its own axes. Drawn on the "Skill" sorting layer; its renderer box (size, offset) is
// what the camera tests when the object leaves the screen.
//   <component class="SkillFigure" size="0.9 0.5" glowColor="#ffb04060" glow="0.08" trail="0.6">
//     <part name="core" shape="ellipse" size="0.5 0.3" color="#ffe08a" order="2"/>
//   </component>
// glow: metres the glow reaches past each part (0: none), glowColor its colour and alpha
// (a faint white without one).
// trail: metres of fading copies behind the object (0: none), trailCopies how many;
// stillStates (default "Explosion") the states in which it stands and draws none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "fighter/fighter_figure.h"
#include "platform/renderer.h"

namespace sl {

inline constexpr char kSkillSortingLayer[] = "Skill";

class SkillFigure : public Renderer {
  SL_COMPONENT(SkillFigure, Renderer)
 public:
  SkillFigure() { sortingLayer = kSkillSortingLayer; }

  float glow = 0;
  std::string glowColor = "#ffffff59";  // "#rrggbb[aa]"
  float trail = 0;
  int trailCopies = 3;
  std::vector<std::string> stillStates{"Explosion"};  // states it stands still in: no trail

  void SetFigure(std::shared_ptr<const Figure> figure) { figure_ = std::move(figure); }
  const std::shared_ptr<const Figure>& figure() const { return figure_; }

  void Draw(Canvas& canvas, const Camera2D& camera) const override;

 private:
  std::shared_ptr<const Figure> figure_;
};

}  // namespace sl
