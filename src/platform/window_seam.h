// Where the game meets its window module: two tables of plain C functions over plain types,
// so that neither side holds the other's classes, strings or allocator. The game gives the
// module a host table (its ticks, its written frames, its input, log and audio); the module
// gives the game its window (open, one frame, close) and the shaping of the game's typeface.
// Both tables carry the seam's version and each side refuses another one. Only additions
// at the end of a table, each with a new version.
#pragma once
#include <stddef.h>
#include <stdint.h>

extern "C" {

enum { SL_WINDOW_SEAM_VERSION = 1 };

enum SlWindowResult { SL_WINDOW_CLOSED = 0, SL_WINDOW_NO_DISPLAY = 1, SL_WINDOW_FAILED = 2 };
enum SlLogLevel { SL_LOG_INFO = 0, SL_LOG_WARNING = 1, SL_LOG_ERROR = 2 };

// The window's moments, told to the game as they happen.
enum SlWindowMoment {
  SL_MOMENT_FOCUS_LOST = 0,
  SL_MOMENT_MINIMISED = 1,
  SL_MOMENT_BACKGROUND = 2,  // the system may stop the process once this call returns
};

// takeFrame's answers.
enum SlTakeFrame { SL_TAKE_ENDED = -1, SL_TAKE_NONE = 0, SL_TAKE_FRAME = 1 };
// frameDrawn's wishes, as bits.
enum SlFrameWish { SL_FRAME_SAVE_PICTURE = 1, SL_FRAME_CLOSE = 2 };

// One input event (see platform/input.h for the kinds); name lives until the call returns.
// A gamepad's buttons and axes come by the controller API's index in x, name null.
struct SlInputEvent {
  int32_t kind;
  const char* name;
  int32_t id, x, y;
  float value;
};

// A written frame, call for call (platform/draw_list.h): a box or a line's two ends, a
// colour, one number, and a run of points or characters.
enum SlDrawOp {
  SL_DRAW_CLEAR,
  SL_DRAW_FILL_RECT,
  SL_DRAW_DRAW_RECT,
  SL_DRAW_DRAW_LINE,
  SL_DRAW_FILL_POLYGON,
  SL_DRAW_DRAW_POLYGON,
  SL_DRAW_FILL_CIRCLE,
  SL_DRAW_DRAW_SPRITE,
  SL_DRAW_DRAW_TEXT,
  SL_DRAW_PUSH_CLIP,
  SL_DRAW_POP_CLIP,
};
struct SlPoint {
  float x, y;
};
struct SlDrawCommand {
  uint8_t op, align;  // SlDrawOp; text alignment 0 left, 1 centre, 2 right
  float box[4];       // x, y, w, h; a line's ends as x0, y0, x1, y1; a circle's centre
  float color[4];     // r, g, b, a in 0..1
  float value;        // thickness, radius or text size
  uint32_t from, count;
};
struct SlDrawView {
  int32_t width, height;
  const SlDrawCommand* commands;
  uint32_t commandCount;
  const SlPoint* points;
  const char* chars;
};

// Pixels to paint: rows from the top, four bytes each, red first or blue first.
struct SlPixels {
  uint8_t* pixels;
  int32_t width, height, pitch;
  int32_t blueFirst;
};

// The module's audio device, handed to the game (null context: none).
struct SlAudioOut {
  void* context;
  void (*addClip)(void* context, const char* name, const float* samples, size_t count,
                  int32_t sampleRate);
  int32_t (*hasClip)(void* context, const char* name);
  int32_t (*keepsSamples)(void* context);
  void (*playClip)(void* context, const char* name, float volume);
  void (*playMusic)(void* context, const char* name, int32_t loop);
  void (*stopMusic)(void* context);
  int32_t (*musicPlaying)(void* context);
  void (*setMusicVolume)(void* context, float volume);
};

// Where a rendered line's coverage goes: reserve returns room for w * h bytes.
struct SlMaskSink {
  void* context;
  uint8_t* (*reserve)(void* context, int32_t w, int32_t h);
};

struct SlWindowConfig {
  const char* title;
  int32_t width, height;  // the window's first size, in points
  const char* fontPath;
};

// What the game gives the module; every call comes from the thread that calls frame().
struct SlWindowHost {
  uint32_t version, size;
  void* context;
  void (*log)(void* context, int32_t level, const char* line);
  void (*setAudio)(void* context, const SlAudioOut* audio);  // null when the device goes
  void (*outputSize)(void* context, int32_t width, int32_t height);
  void (*pushInput)(void* context, const SlInputEvent* event);
  void (*moment)(void* context, int32_t moment);
  // The newest written frame (a single-threaded game ticks what is owed first).
  int32_t (*takeFrame)(void* context);
  // The taken frame painted into pixels, or given as its calls.
  void (*paintPixels)(void* context, const SlPixels* target);
  void (*drawView)(void* context, SlDrawView* out);
  // The taken frame is drawn (and handed back): SlFrameWish bits.
  int32_t (*frameDrawn)(void* context);
  // The window's picture (rows from the top, r g b a) to the file the game asked for.
  void (*savePicture)(void* context, const uint8_t* rgba, int32_t width, int32_t height);
  // The frame is shown: how long painting and showing it took, in microseconds.
  void (*frameShown)(void* context, float paintMicros, float presentMicros);
};

// What the module gives the game.
struct SlWindowModule {
  uint32_t version, size;
  // Opens the window (SlWindowResult); on failure message says why.
  int32_t (*open)(const SlWindowHost* host, const SlWindowConfig* config, char* message,
                  uint32_t capacity);
  int32_t (*frame)(void);  // events, the newest frame drawn and shown; 0 once it closes
  void (*close)(void);
  // The typeface, safe from any thread (one lock over the font library).
  int32_t (*fontStart)(void);
  void* (*fontOpen)(const char* path, int32_t pixelSize);  // kept for the run; null: none
  int32_t (*fontMeasure)(void* font, const char* utf8, int32_t* w, int32_t* h);
  int32_t (*fontRender)(void* font, const char* utf8, const SlMaskSink* out);
};

// The module's one export.
typedef const SlWindowModule* (*SlWindowModuleEntry)(void);
const SlWindowModule* StrikelineWindowModule(void);
}

namespace sl {
inline constexpr char kWindowModuleFile[] = "libstrikeline_window.so";
inline constexpr char kWindowModuleEntry[] = "StrikelineWindowModule";
}  // namespace sl
