// Windows of the class layer. (Grows with the window classes.)
#pragma once

#include <windows.h>

namespace zelk {

class CWnd {
  public:
    // Offers a message to the window it is for and then to each parent in turn; true when one of
    // them consumed it, so that it is not dispatched.
    static bool WalkPreTranslateTree(MSG& message);
};

}  // namespace zelk
