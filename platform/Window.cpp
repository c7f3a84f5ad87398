#include "platform/Window.h"

namespace zelk {

bool CWnd::WalkPreTranslateTree(MSG&) {
    return false;
}

}  // namespace zelk
