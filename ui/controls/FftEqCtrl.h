// CFFTEQctrl: the graph of the spectrum equalizer: a gain scale on the left, a row of spectrum bars, one
// draggable handle per equalizer band, optionally a line through the band points, and the lowest and
// highest band frequency under the graph. The owner writes the members and invalidates the control; a
// handle drag posts WM_EQ_BAND_CHANGE to the owner, which then reads the band's new gain. A press gives
// the graph the focus: the band it hit then carries a focus mark, the up and down keys move its gain
// and the left and right keys go to its neighbours, each change reported as the end of a drag.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/kits/ParentBackground.h"

namespace zelk {

// wParam the band, lParam the phase (EqBandPhase).
inline constexpr UINT WM_EQ_BAND_CHANGE = WM_USER + 4998;
namespace EqBandPhase {
inline constexpr LPARAM Pressed = 0;
inline constexpr LPARAM Released = 1;  // the button went up, or the pointer left the control
inline constexpr LPARAM Moved = 2;
}  // namespace EqBandPhase

namespace EqCurve {
inline constexpr int None = 0;
inline constexpr int Lines = 1;
inline constexpr int Spline = 2;
}  // namespace EqCurve

inline constexpr int kMaxSpectrumBins = 256;
inline constexpr int kMaxEqBands = 12;

struct HsvColor {
    float hue;  // degrees
    float saturation;
    float value;
};
COLORREF HsvToColor(const HsvColor& color);

class CFFTEQctrl : public CStatic {
  public:
    CFFTEQctrl();

    // The paint hook, called first in every paint.
    virtual void RefreshSkin() {}

    COLORREF m_textColor = 0xFFFFFF;  // scale, captions and the band line
    COLORREF m_handleColor = 0xFFFFFF;
    COLORREF m_handleDotColor = 0;
    COLORREF m_barTopColor = 0xF3A600;  // gradient bars
    COLORREF m_barColor = 0xCC6808;
    std::wstring m_lowCaption;
    std::wstring m_highCaption;
    bool m_hueStepped = true;  // false: gradient bars
    int m_bins = 0;            // held to kMaxSpectrumBins when drawn
    int m_bands = 0;           // held to kMaxEqBands
    int m_curveMode = EqCurve::None;
    HsvColor m_startHsv{0.0f, 0.85f, 1.0f};
    HsvColor m_endHsv{240.0f, 0.85f, 1.0f};
    float m_minimum = 0.0f;
    float m_maximum = 1.0f;
    int m_divisions = 10;
    // Per bar, 1 − level: 0 a full bar, 1 an empty one; a value that is no number is an empty bar.
    std::array<float, kMaxSpectrumBins> m_barValues;
    std::array<float, kMaxEqBands> m_bandGains{};   // written by dragging
    std::array<float, kMaxEqBands> m_bandLevels{};  // 0 bottom of the graph .. 1 top

    // The rectangle that a press on the band answers to; valid after the first paint.
    const RECT& BandRect(int band) const;

  protected:
    void PreSubclassWindow() override;

    CParentBackground m_background;

  private:
    void OnPaint();
    void OnLButtonDown(WPARAM, LPARAM point);
    void OnLButtonUp(WPARAM, LPARAM point);
    void OnMouseMove(WPARAM, LPARAM point);
    Answer OnKeyDown(WPARAM key, LPARAM);
    void OnFocusChange();
    void TrackBand(LPARAM phase, POINT point);
    void StepFocusBand(float gainStep);
    void NotifyOwner(int band, LPARAM phase) const;
    int FocusBand() const;

    int Bins() const;
    int Bands() const;
    int TextHeight(const CDC& dc) const;
    int TextWidth(const CDC& dc, const std::wstring& text) const;
    void DrawScale(const CDC& dc, const RECT& scale, int textHeight) const;
    void DrawBars(const CDC& dc, const RECT& graph) const;
    void DrawBandHandles(const CDC& dc, const RECT& graph);
    void DrawPolyline(const CDC& dc, const RECT& graph) const;
    void DrawCurve(const CDC& dc, const RECT& graph);
    int BuildCurve();
    void DrawCaptions(const CDC& dc, RECT rect) const;

    CFont m_font;
    std::array<RECT, kMaxEqBands> m_hitRects{};
    std::array<float, kMaxEqBands> m_bandX{};
    RECT m_graph{};
    int m_selected = -1;
    int m_focusBand = 0;  // the band that the keys move
    std::vector<float> m_curveX;
    std::vector<float> m_curveY;
};

}  // namespace zelk
