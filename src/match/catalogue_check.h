// The start-up check of the four catalogues: the game stops (exit status 2) on the first
// fault rather than run on empty values, and --check-assets reports every fault the same way.
#pragma once
#include <string>
#include <vector>

#include "progress/roster.h"

namespace sl {

// One message per fault, each naming the catalogue and the fault; empty when all are good.
// Catalogues are read from the current resources root.
std::vector<std::string> CatalogueFaults(int rosterSize = kRosterFighterCount);
// The four catalogue names, in the order they are checked.
const std::vector<std::string>& CatalogueNames();
// The faults of one catalogue's text, read from file (named in the messages).
std::vector<std::string> CatalogueTextFaults(const std::string& name, const std::string& file,
                                             const std::string& text,
                                             int rosterSize = kRosterFighterCount);
// The same for the catalogues under an assets folder other than the current root.
std::vector<std::string> CatalogueFaultsUnder(const std::string& assetsDir,
                                              int rosterSize = kRosterFighterCount);
// True when every catalogue is good; otherwise error holds the first fault.
bool CheckCatalogues(std::string& error, int rosterSize = kRosterFighterCount);

}  // namespace sl
