// The owner-drawn group box: a frame in one of five shapes and a caption on its top line, drawn in its
// own colours, line width and font straight over the skinned background, which it never fills.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Gdi.h"

namespace zelk {

// Frame shapes; any other value draws one line with rounded corners.
namespace GroupFrame {
inline constexpr int Single = 0x8000;  // one rectangle
inline constexpr int Etched = 11;      // two lines, the second inside
inline constexpr int Double = 12;      // two rectangles, the second outside
inline constexpr int Rounded = 13;
inline constexpr int Filled = 14;  // a filled rounded rectangle, no caption gap
}  // namespace GroupFrame

// Caption alignment.
namespace GroupAlign {
inline constexpr int Left = 0x100;
inline constexpr int Right = 0x200;
inline constexpr int Centre = 0x300;
}  // namespace GroupAlign

class CSxGroupBox : public CButton {
  public:
    CSxGroupBox();

    // Replaces the caption; shows at the next paint.
    void SetText(std::wstring_view text);
    // A caption font from the description (height in logical units); null gives the default 8-point
    // font again. Shows at the next paint.
    void SetFont(const LOGFONTW* font);

    COLORREF m_frameColor1;
    COLORREF m_frameColor2;
    COLORREF m_disabledColor1;
    COLORREF m_disabledColor2;
    bool m_noCaption = false;
    int m_lineWidth = 1;
    COLORREF m_textColor = 0;
    int m_alignment = GroupAlign::Left;
    int m_indent = 8;
    int m_captionRaise = 0;  // how far the enabled caption's rectangle reaches above the frame line
    int m_frameStyle = GroupFrame::Rounded;

  protected:
    // Called first in every paint, before any colour is read; the skinned box takes the theme here.
    virtual void RefreshSkin() {}
    void PreSubclassWindow() override;

  private:
    void OnPaint();
    RECT FrameRect() const;

    CFont m_font;
    std::wstring m_caption;
};

}  // namespace zelk
