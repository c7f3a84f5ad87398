// CMyComboBox: a drop-down list that widens its open list to its longest entry.
#pragma once

#include "platform/Controls.h"

namespace zelk {

class CMyComboBox : public CComboBox {
  public:
    CMyComboBox();

  private:
    // The parent hears CBN_DROPDOWN as well.
    Answer OnDropdown();
};

}  // namespace zelk
