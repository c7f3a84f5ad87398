// CTSliderCtrl: a track bar that paints itself completely over a copy of its parent's pixels: the
// channel in one of three drawing modes and a rounded thumb, opaque or partly transparent. It answers
// the arrow and page keys itself, can go back to 0 on a right click, and shows a second thumb colour
// while the left button is down. Owners set the colours, opacity and mode in its members.
#pragma once

#include <windows.h>

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/kits/ParentBackground.h"

namespace zelk {

namespace SliderMode {
inline constexpr int Sunken = 0;     // a sunken channel
inline constexpr int TickLines = 1;  // a line across the channel at each tick
inline constexpr int TwoColour = 2;  // vertical only: one colour above the thumb, another below
}  // namespace SliderMode

inline constexpr int kOpaqueAlpha = 255;

// Each channel halved: the colour of a disabled slider.
COLORREF DimColor(COLORREF color);

class CTSliderCtrl : public CSliderCtrl {
  public:
    CTSliderCtrl();
    ~CTSliderCtrl() override;

    // The paint hook, called first in every paint.
    virtual void RefreshSkin() {}

    // Repaints and moves the thumb; the track bar holds the position to its range.
    void SetPos(int position) const;

    bool m_captureBackground = true;  // false: the background is a fill of m_backgroundColor
    bool m_rightClickReset = false;   // a right click sets the position to 0
    COLORREF m_thumbColor = 0;        // also the lines of modes 0 and 1; 0 takes the system colours
    COLORREF m_pressedThumbColor = 0;
    COLORREF m_backgroundColor = 0;
    COLORREF m_channelColor1 = 0;  // mode 2 above the thumb; 0 becomes the button face colour
    COLORREF m_channelColor2 = 0;  // mode 2 below the thumb; 0 becomes the button highlight colour
    int m_drawMode = SliderMode::Sunken;
    int m_alpha = kOpaqueAlpha;  // below 255 the thumb is drawn anti-aliased and see-through

  protected:
    CParentBackground m_background;

  private:
    void OnPaint();
    Answer OnLButtonDown();
    Answer OnLButtonUp();
    Answer OnMouseMove();
    Answer OnRButtonDown();
    Answer OnKeyDown(WPARAM key, LPARAM);
    // Tells the parent that the position was set, as the scroll message with SB_THUMBPOSITION.
    void NotifyParent() const;

    void DrawChannel(const CDC& dc);
    void DrawTickLines(const CDC& dc, const RECT& channel, bool vertical, COLORREF color) const;
    void DrawTwoColourChannel(const CDC& dc, RECT channel, bool vertical);
    void DrawThumb(const CDC& dc) const;
    bool Vertical() const { return (GetStyle() & TBS_VERT) != 0; }

    bool m_pressed = false;
    ULONG_PTR m_gdiplusToken = 0;
};

}  // namespace zelk
