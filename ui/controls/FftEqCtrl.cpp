/*
 * Paints the equalizer graph into an off-screen surface and turns presses, drags and keys into
 * band levels and gains. OnPaint works out the layout anew from the public members. On the way
 * DrawBandHandles records where the bands stand, and the mouse code, the band line and the spline
 * all read those records, so they depend on a paint having run. TrackBand and StepFocusBand are
 * the two writers of levels and gains here: they keep each pair in step and then post the band
 * number to the owner.
 */
#include "ui/controls/FftEqCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Format.h"
#include "ui/controls/Spline.h"

namespace zelk {

namespace {

constexpr int kFontHeight = 12;
constexpr int kGraphMargin = 15;  // above and below the graph
constexpr int kScaleGap = 8;
constexpr int kGraphGap = 12;
constexpr int kLabelTick = 6;
constexpr int kPlainTick = 3;
constexpr int kHandleWidth = 10;
// Equal to kGraphMargin, so a handle at level 0 or 1 reaches just to the edge of its hit rectangle
// and not past it.
constexpr int kHandleHalfHeight = 15;
constexpr int kHandleRadius = 4;
constexpr int kHitMargin = 5;
constexpr int kDotHalfWidth = 3;
constexpr int kLeaveMargin = 2;
constexpr int kMeasureBox = 50;
// 101 samples a hundredth apart run from 0 to 1 with both ends included; change the count and the
// step together.
constexpr int kCurveSamples = 101;
constexpr float kCurveStep = 0.01f;
// The running scale value is reached by repeated subtraction and may miss 0 by a rounding error,
// hence a tolerance.
constexpr float kZero = 0.00001f;
constexpr UINT kLabelFormat = DT_SINGLELINE | DT_RIGHT | DT_NOCLIP;
constexpr int kFocusSpare = 2;  // the focus mark stands a pixel clear of the handle

// What a key does to the band with the focus: a step of its gain, in units of the scale, or a move to a
// neighbour. As on a vertical track bar, Home goes to the top and End to the bottom.
struct BandKey {
    UINT key;
    // Zero marks a key that only moves between bands; OnKeyDown tests for exactly that value.
    float gainStep;
    int bandStep;
};
constexpr float kLineStep = 1.0f;
constexpr float kPageStep = 3.0f;
// Infinity needs no knowledge of the scale: the clamp in StepFocusBand turns it into the maximum
// or the minimum.
constexpr float kWholeRange = std::numeric_limits<float>::infinity();
constexpr BandKey kBandKeys[] = {
    {VK_UP, kLineStep, 0},     {VK_DOWN, -kLineStep, 0},  {VK_PRIOR, kPageStep, 0}, {VK_NEXT, -kPageStep, 0},
    {VK_HOME, kWholeRange, 0}, {VK_END, -kWholeRange, 0}, {VK_LEFT, 0.0f, -1},      {VK_RIGHT, 0.0f, +1},
};

// The selections are declared after the pen and brush and so end before them: a GDI object must
// not be deleted while it is selected into a DC.
void DrawRoundBar(const CDC& dc, const RECT& rect, COLORREF color, int radius) {
    const CPen pen(PS_SOLID, 1, color);
    const CBrush brush(color);
    const auto selectedPen = dc.Select(pen);
    const auto selectedBrush = dc.Select(brush);
    dc.RoundRect(rect, radius, radius);
}

// Truncates and keeps the low eight bits instead of saturating, so the value has to lie in 0..1:
// 1.0 gives 255, but 1.01 would give 257 and wrap to 1.
BYTE Channel(float value) {
    return static_cast<BYTE>(static_cast<int>(value * 255.0f) & 0xFF);
}

}  // namespace

// Splits the hue circle into six sectors of 60 degrees and blends within one. Hue 90 with
// saturation and value 1 gives sector 1.5, so k = 1, f = 0.5, p = 0 and q = 0.5; row 1 {q, v, p}
// then yields RGB(127, 255, 0).
COLORREF HsvToColor(const HsvColor& color) {
    const float v = color.value;
    const float s = color.saturation;
    if (s == 0.0f) return RGB(Channel(v), Channel(v), Channel(v));
    const float sector = color.hue / 60.0f;
    const int k = static_cast<int>(std::floor(sector));
    const float f = sector - static_cast<float>(k);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - f * s);
    const float t = v * (1.0f - (1.0f - f) * s);
    const float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    // A sector outside 0..4, a negative one included, takes the last row, so the index stays
    // inside the table.
    const float* picked = rgb[k >= 0 && k < 5 ? k : 5];
    return RGB(Channel(picked[0]), Channel(picked[1]), Channel(picked[2]));
}

CFFTEQctrl::CFFTEQctrl() {
    // Bar values count down from the top, so 1 makes the bars empty until the owner writes a
    // spectrum; zeros would show them full.
    m_barValues.fill(1.0f);
    LOGFONTW font{};
    // A positive lfHeight asks for the height of the character cell, a negative one for that of
    // the letters alone.
    font.lfHeight = kFontHeight;
    wcscpy_s(font.lfFaceName, L"Arial");
    m_font = CFont(font);
    On(WM_PAINT, &CFFTEQctrl::OnPaint);
    // Reports the background as erased: OnPaint copies a finished picture over it, and erasing
    // first would flicker.
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
    On(WM_LBUTTONDOWN, &CFFTEQctrl::OnLButtonDown);
    On(WM_LBUTTONUP, &CFFTEQctrl::OnLButtonUp);
    On(WM_MOUSEMOVE, &CFFTEQctrl::OnMouseMove);
    On(WM_KEYDOWN, &CFFTEQctrl::OnKeyDown);
    // The dialog would take the arrows for its own navigation.
    On(WM_GETDLGCODE, [](WPARAM, LPARAM) -> Answer { return DLGC_WANTARROWS; });
    On(WM_SETFOCUS, &CFFTEQctrl::OnFocusChange);
    On(WM_KILLFOCUS, &CFFTEQctrl::OnFocusChange);
}

void CFFTEQctrl::PreSubclassWindow() {
    // A static hears the mouse only with SS_NOTIFY.
    ModifyStyle(0, SS_NOTIFY);
}

// The owner may write any number into m_bins. Clamping at each use keeps the loops inside
// m_barValues, and Bands does the same for the band arrays.
int CFFTEQctrl::Bins() const {
    return std::clamp(m_bins, 0, kMaxSpectrumBins);
}

int CFFTEQctrl::Bands() const {
    return std::clamp(m_bands, 0, kMaxEqBands);
}

int CFFTEQctrl::FocusBand() const {
    // The owner may lower m_bands after a band got the focus, so the stored index is held to the
    // present count. The inner max keeps the upper bound at 0 when there are no bands, since
    // std::clamp needs an upper bound no lower than the lower one.
    return std::clamp(m_focusBand, 0, std::max(Bands() - 1, 0));
}

const RECT& CFFTEQctrl::BandRect(int band) const {
    // Clamped to the array and not to the present band count, so a band that is not drawn gives an
    // empty rectangle or the one from its last paint.
    return m_hitRects[static_cast<size_t>(std::clamp(band, 0, kMaxEqBands - 1))];
}

// The caller must have selected the label font, as the measure is taken in whatever font the DC
// holds.
int CFFTEQctrl::TextHeight(const CDC& dc) const {
    RECT box{0, 0, kMeasureBox, kMeasureBox};
    return dc.DrawText(L"Wg", box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
}

int CFFTEQctrl::TextWidth(const CDC& dc, const std::wstring& text) const {
    RECT box{0, 0, kMeasureBox, kMeasureBox};
    dc.DrawText(text, box, DT_CALCRECT | DT_NOPREFIX);
    return RectWidth(box);
}

void CFFTEQctrl::OnPaint() {
    const CPaintDC paint(*this);
    RefreshSkin();
    const RECT client = GetClientRect();
    m_background.Capture(*this, paint);
    // Without a captured background nothing is drawn, and the hit rectangles keep their earlier
    // values.
    if (!m_background.Has()) return;
    const OffscreenSurface surface(paint.GetSafeHdc(), {RectWidth(client), RectHeight(client)});
    const CDC& dc = surface.Dc();
    m_background.PaintOnto(dc);

    int textHeight = 0;
    int labelWidth = 0;
    {
        const auto font = dc.Select(m_font);
        textHeight = TextHeight(dc);
        // Either limit can have the longer label, so the wider one sets the column. It is measured
        // in each paint because the owner may change the limits at any time.
        labelWidth = std::max(TextWidth(dc, Format(L"%+1.0f", m_maximum)),
                              TextWidth(dc, Format(L"%+1.0f", m_minimum)));
    }
    const RECT scale{client.left, client.top + kGraphMargin, client.left + labelWidth + kScaleGap,
                     client.bottom - kGraphMargin};
    DrawScale(dc, scale, textHeight);
    // The graph starts kGraphGap past the labels and the scale ends kScaleGap past them, which
    // leaves four clear pixels between the ticks and the bars.
    m_graph = {client.left + labelWidth + kGraphGap, client.top + kGraphMargin, client.right,
               client.bottom - kGraphMargin};
    DrawBars(dc, m_graph);
    // Must come before the band line and the spline, which read the m_bandX values stored here.
    DrawBandHandles(dc, m_graph);
    if (m_curveMode == EqCurve::Lines) DrawPolyline(dc, m_graph);
    if (m_curveMode == EqCurve::Spline) DrawCurve(dc, m_graph);
    DrawCaptions(dc, {m_graph.left, m_graph.bottom, m_graph.right, m_graph.bottom + textHeight});
    surface.CopyTo(paint.GetSafeHdc());
}

void CFFTEQctrl::DrawScale(const CDC& dc, const RECT& scale, int textHeight) const {
    // Also keeps the two divisions below from dividing by zero.
    if (m_divisions < 1) return;
    const float step = (m_maximum - m_minimum) / static_cast<float>(m_divisions);
    const float row = static_cast<float>(RectHeight(scale)) / static_cast<float>(m_divisions);
    const auto font = dc.Select(m_font);
    const CPen pen(PS_SOLID, 1, m_textColor);
    const auto selectedPen = dc.Select(pen);
    dc.SetTextColor(m_textColor);
    dc.SetBkMode(TRANSPARENT);
    dc.SetROP2(R2_COPYPEN);
    const int half = textHeight / 2;
    float value = m_maximum;
    for (int i = 0; i <= m_divisions; ++i, value -= step) {
        // Each tick is computed from its index, so rounding does not add up: with a height of 105
        // and 10 divisions, row is 10.5, tick 3 lies 31 pixels down and tick 10 exactly at the
        // bottom.
        const int y = scale.top + static_cast<int>(static_cast<float>(i) * row);
        int tickStart = scale.right - kPlainTick;
        std::wstring label;
        RECT place{};
        UINT format = kLabelFormat | DT_VCENTER;
        // The ends are tested before zero, so a limit of 0 is printed with a sign: the default
        // scale has +1 at the top and +0 at the bottom. A zero between the ends is a plain 0.
        if (i == 0) {
            label = Format(L"%+1.0f", m_maximum);
            place = {scale.left, scale.top - half, scale.right - kScaleGap, scale.top - half + textHeight};
            format = kLabelFormat;
        } else if (i == m_divisions) {
            label = Format(L"%+1.0f", m_minimum);
            place = {scale.left, scale.bottom - half, scale.right - kScaleGap,
                     scale.bottom - half + textHeight};
        } else if (std::fabs(value) < kZero) {
            label = Format(L"%1.0f", 0.0);
            place = {scale.left, y - half, scale.right - kScaleGap, y - half + textHeight};
        }
        // An empty label marks an ordinary division, which gets the short tick and no text.
        if (!label.empty()) {
            dc.DrawText(label, place, format);
            tickStart = scale.right - kLabelTick;
        }
        dc.MoveTo(tickStart, y);
        dc.LineTo(scale.right, y);
    }
}

void CFFTEQctrl::DrawBars(const CDC& dc, const RECT& graph) const {
    const int bins = Bins();
    if (bins < 1) return;
    // Kept as a fraction so that the bars spread over the whole width. A graph 300 wide with 64
    // bins has a step of 4.6875: bars are 3 wide and bar 10 starts 46 pixels in.
    const float step = static_cast<float>(RectWidth(graph)) / static_cast<float>(bins);
    const int barWidth = std::max(static_cast<int>(step) - 1, 1);
    const int radius = std::max(barWidth / 2, 1);
    const auto count = static_cast<float>(bins);
    // Divided by the count, so the last bar stops one increment short of the end colour: hues 0 to
    // 240 over 60 bars step by 4 and end at 236.
    const HsvColor increment{(m_endHsv.hue - m_startHsv.hue) / count,
                             (m_endHsv.saturation - m_startHsv.saturation) / count,
                             (m_endHsv.value - m_startHsv.value) / count};
    HsvColor hsv = m_startHsv;
    for (int i = 0; i < bins; ++i) {
        float value = m_barValues[static_cast<size_t>(i)];
        // The test for NaN has to come first: std::clamp would pass it through, and converting it
        // to int is undefined.
        value = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
        RECT bar{};
        bar.left = graph.left + static_cast<int>(static_cast<float>(i) * step);
        bar.right = bar.left + barWidth;
        bar.top = graph.top + static_cast<int>(static_cast<float>(RectHeight(graph)) * value);
        bar.bottom = graph.bottom;
        // Gives an empty bar a rectangle that is not of zero height. Its height is then -1, which
        // also skips the gradient below.
        if (bar.top == bar.bottom) bar.top = bar.bottom + 1;
        if (m_hueStepped) {
            DrawRoundBar(dc, bar, HsvToColor(hsv), radius);
            hsv = {hsv.hue + increment.hue, hsv.saturation + increment.saturation,
                   hsv.value + increment.value};
            continue;
        }
        DrawRoundBar(dc, bar, m_barColor, radius);
        if (RectHeight(bar) >= 3) {
            RECT inner = bar;
            // The inset lets the solid rounded bar show as a frame around the gradient.
            InflateRect(&inner, -1, -2);
            dc.GradientFill(inner, m_barTopColor, m_barColor, true);
        }
    }
}

void CFFTEQctrl::DrawBandHandles(const CDC& dc, const RECT& graph) {
    const int bands = Bands();
    if (bands < 1) return;
    const int width = RectWidth(graph);
    const int height = RectHeight(graph);
    // One band has no neighbour to space from: it stands in the middle.
    const int spacing = bands > 1 ? (width - kHandleWidth) / (bands - 1) : 0;
    const int first = bands > 1 ? graph.left : graph.left + (width - kHandleWidth) / 2;
    const CPen dotPen(PS_SOLID, 1, m_handleDotColor);
    const CBrush dotBrush(m_handleDotColor);
    // -1 matches no band, so no mark is drawn while the focus is elsewhere.
    const int focused = GetFocus() == GetSafeHwnd() ? FocusBand() : -1;
    for (int i = 0; i < bands; ++i) {
        const auto band = static_cast<size_t>(i);
        const int x = first + i * spacing;
        const int y = graph.bottom - static_cast<int>(static_cast<float>(height) * m_bandLevels[band]);
        const int middle = x + kHandleWidth / 2;
        // Here middle is a client coordinate that includes the graph's left edge. DrawPolyline
        // multiplies by the same width and adds no left edge, which brings it back to the middle
        // of the handle.
        m_bandX[band] = width > 0 ? static_cast<float>(middle) / static_cast<float>(width) : 0.0f;
        // The whole column answers to a press, not just the handle, and TrackBand uses its height
        // as the range of travel.
        m_hitRects[band] = {x - kHitMargin, graph.top - kGraphMargin, x + kHitMargin + kHandleWidth,
                            graph.bottom + kGraphMargin};
        RECT handle{x, y - kHandleHalfHeight, x + kHandleWidth, y + kHandleHalfHeight};
        DrawRoundBar(dc, handle, m_handleColor, kHandleRadius);
        {
            const auto selectedPen = dc.Select(dotPen);
            const auto selectedBrush = dc.Select(dotBrush);
            dc.Ellipse({x + 2, y - kDotHalfWidth, x + kHandleWidth - 2, y + kDotHalfWidth});
        }
        if (i != focused) continue;
        InflateRect(&handle, kFocusSpare, kFocusSpare);
        // DrawFocusRect inverts pixels, so drawing it twice would remove it; each paint starts
        // from the background again and draws it once.
        dc.DrawFocusRect(handle);
    }
}

void CFFTEQctrl::DrawPolyline(const CDC& dc, const RECT& graph) const {
    const int bands = Bands();
    if (bands < 1) return;
    std::vector<POINT> points;
    for (int i = 0; i < bands; ++i) {
        const auto band = static_cast<size_t>(i);
        points.push_back(
            {static_cast<int>(static_cast<float>(RectWidth(graph)) * m_bandX[band]),
             graph.bottom - static_cast<int>(static_cast<float>(RectHeight(graph)) * m_bandLevels[band])});
    }
    const CPen pen(PS_SOLID, 1, m_textColor);
    const auto selected = dc.Select(pen);
    dc.Polyline(points);
}

int CFFTEQctrl::BuildCurve() {
    const int n = Bands();
    if (n < 1) return 0;
    // The points are stored from index 1 and element 0 stays unused, hence one element more than
    // there are bands.
    const auto size = static_cast<size_t>(n) + 1;
    std::vector<float> x(size), y(size), derivatives(size), e(size), g(size);
    std::vector<int> order(size);
    for (int i = 0; i < n; ++i) {
        x[static_cast<size_t>(i) + 1] = m_bandX[static_cast<size_t>(i)];
        y[static_cast<size_t>(i) + 1] = m_bandLevels[static_cast<size_t>(i)];
    }
    // Run once, before the sampling: derivatives and order go on to every evaluation, while e and
    // g are not used again.
    SplineSecondDerivatives(n, x, y, derivatives, order, e, g);
    m_curveX.assign(kCurveSamples, 0.0f);
    m_curveY.assign(kCurveSamples, 0.0f);
    for (int k = 0; k < kCurveSamples; ++k) {
        const float t = static_cast<float>(k) * kCurveStep;
        const float value = SplineEvaluate(n, x, y, derivatives, order, t);
        m_curveX[static_cast<size_t>(k)] = std::clamp(t, 0.0f, 1.0f);
        // A spline can swing beyond its points between two bands; the clamp keeps the curve inside
        // the graph, and a NaN is put at the bottom.
        m_curveY[static_cast<size_t>(k)] = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    }
    return kCurveSamples;
}

void CFFTEQctrl::DrawCurve(const CDC& dc, const RECT& graph) {
    const int samples = BuildCurve();
    if (samples == 0) return;
    std::vector<POINT> points;
    for (int k = 0; k < samples; ++k) {
        const auto at = static_cast<size_t>(k);
        // Levels grow upwards and pixels downwards, hence 1 - level: level 0.75 in a graph 200
        // high lies 50 pixels below the top.
        points.push_back(
            {graph.left + static_cast<int>(static_cast<float>(RectWidth(graph)) * m_curveX[at]),
             graph.top + static_cast<int>((1.0f - m_curveY[at]) * static_cast<float>(RectHeight(graph)))});
    }
    const CPen pen(PS_SOLID, 1, m_textColor);
    const auto selected = dc.Select(pen);
    dc.Polyline(points);
}

void CFFTEQctrl::DrawCaptions(const CDC& dc, RECT rect) const {
    const auto font = dc.Select(m_font);
    dc.SetTextColor(m_textColor);
    dc.SetBkMode(TRANSPARENT);
    if (!m_lowCaption.empty()) dc.DrawText(m_lowCaption, rect, DT_SINGLELINE | DT_NOCLIP);
    if (!m_highCaption.empty()) dc.DrawText(m_highCaption, rect, DT_SINGLELINE | DT_RIGHT | DT_NOCLIP);
}

void CFFTEQctrl::OnLButtonDown(WPARAM, LPARAM lParam) {
    // As a track bar, the graph takes the focus wherever it is pressed.
    if (GetFocus() != GetSafeHwnd()) SetFocus();
    const POINT point = MessagePoint(lParam);
    // Hit rectangles are 20 pixels wide and overlap when bands stand closer than that; the lower
    // band number then wins.
    for (int i = 0; i < Bands(); ++i) {
        if (!PtInRect(&m_hitRects[static_cast<size_t>(i)], point)) continue;
        // Set before TrackBand, which takes its band from m_selected. The press itself already
        // moves the handle to the pointer.
        m_selected = i;
        m_focusBand = i;
        Invalidate(true);
        TrackBand(EqBandPhase::Pressed, point);
        return;
    }
}

void CFFTEQctrl::OnMouseMove(WPARAM, LPARAM lParam) {
    if (m_selected < 0) return;
    // The drag ends in the outermost two pixels, where moves still reach the control.
    RECT inside = GetClientRect();
    InflateRect(&inside, -kLeaveMargin, -kLeaveMargin);
    const POINT point = MessagePoint(lParam);
    if (PtInRect(&inside, point)) return TrackBand(EqBandPhase::Moved, point);
    TrackBand(EqBandPhase::Released, point);
    // Cleared after the report, because TrackBand indexes with it. A later button-up then finds no
    // drag and reports nothing more.
    m_selected = -1;
}

void CFFTEQctrl::OnLButtonUp(WPARAM, LPARAM lParam) {
    if (m_selected < 0) return;
    TrackBand(EqBandPhase::Released, MessagePoint(lParam));
    m_selected = -1;
}

// Needs a band in m_selected. The pointer is held to the hit rectangle and its height there
// becomes the level: 50 pixels down a rectangle 200 high gives f = 0.25 and level 0.75, which on a
// scale of -12 to 12 is a gain of 6.
void CFFTEQctrl::TrackBand(LPARAM phase, POINT point) {
    const auto band = static_cast<size_t>(m_selected);
    const RECT& hit = m_hitRects[band];
    const int y =
        std::clamp(static_cast<int>(point.y), static_cast<int>(hit.top), static_cast<int>(hit.bottom));
    if (RectHeight(hit) > 0) {
        const float f = static_cast<float>(y - hit.top) / static_cast<float>(RectHeight(hit));
        m_bandLevels[band] = 1.0f - f;
        m_bandGains[band] = (m_maximum - m_minimum) * (1.0f - f) + m_minimum;
    }
    InvalidateRect(hit, true);
    NotifyOwner(m_selected, phase);
}

Answer CFFTEQctrl::OnKeyDown(WPARAM key, LPARAM) {
    const auto entry = std::find_if(std::begin(kBandKeys), std::end(kBandKeys),
                                    [key](const BandKey& candidate) { return candidate.key == key; });
    // Other keys go on to the default handling. The band count is tested here too, since the clamp
    // below needs at least one band.
    if (entry == std::end(kBandKeys) || Bands() < 1) return kNotHandled;
    m_focusBand = std::clamp(FocusBand() + entry->bandStep, 0, Bands() - 1);
    if (entry->gainStep != 0.0f) StepFocusBand(entry->gainStep);
    Invalidate(true);
    return 0;
}

// On a scale of -12 to 12 a level of 0.75 stands for a gain of 6; Page Up makes it 9, and the
// level becomes 21 / 24 = 0.875.
void CFFTEQctrl::StepFocusBand(float gainStep) {
    const float range = m_maximum - m_minimum;
    // Written as a negation so that a NaN range is turned away along with an empty or reversed
    // one, before the division below.
    if (!(range > 0.0f)) return;
    const auto band = static_cast<size_t>(FocusBand());
    // The owner writes the levels; the gain follows from where the handle stands.
    const float gain = std::clamp(m_minimum + range * m_bandLevels[band] + gainStep, m_minimum, m_maximum);
    m_bandGains[band] = gain;
    m_bandLevels[band] = (gain - m_minimum) / range;
    // A key's change is finished at once, as a drag is when the button goes up.
    NotifyOwner(FocusBand(), EqBandPhase::Released);
}

// The message is posted, so the owner handles it after this code has returned and reads the gain
// as it stands by then, which may already be a later one. A window without an owner reports to its
// parent.
void CFFTEQctrl::NotifyOwner(int band, LPARAM phase) const {
    HWND target = GetWindow(GetSafeHwnd(), GW_OWNER);
    if (!target) target = GetParentHandle();
    ::PostMessageW(target, WM_EQ_BAND_CHANGE, static_cast<WPARAM>(band), phase);
}

// Serves both gaining and losing the focus: the repaint comes later, and DrawBandHandles then asks
// for itself who has it.
void CFFTEQctrl::OnFocusChange() {
    Default();
    Invalidate(true);
}

}  // namespace zelk
