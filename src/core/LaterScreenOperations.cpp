// Operations of screens whose behaviour is built in later steps. The
// navigation already calls them where it must; until each feature lands its
// operation leaves everything as it is. Remove an entry here when its real
// definition is added in its own subsystem.

#include "core/GameController.h"

namespace residue {

void GameController::ClickAutoPlay(bool) {}

}  // namespace residue
