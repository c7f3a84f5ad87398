/*
 * Lets the user pick a beam-forming mode with radio buttons and shows a picture for the checked
 * one. Initialisation finds out which modes to offer, shows or hides their buttons, lays out the
 * group and then places the vendor picture and link by the resulting position. Activation checks
 * the button that matches the filter reported by the application object, while a click sends a new
 * filter through Choose. Both end by invalidating the picture area, and OnPaint then goes by the
 * buttons' checked state, not by the filter.
 */
#include <windows.h>
#include <gdiplus.h>

#include "core/Localize.h"
#include "pages/common/PageLayout.h"
#include "pages/record/MicrophonePages.h"
#include "res/Resource.h"
#include "res/pages/microphone.h"
#include "ui/drawing/Draw.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr int kGroupX = 8;
constexpr int kGroupY = 8;
constexpr int kFontHeight = 14;
constexpr int kVendorX = 20;
constexpr int kVendorDrop = 20;
constexpr int kLinkGap = 4;
// Where the mode picture stands, and the part of the page that it covers.
constexpr int kPictureX = 210;
constexpr int kPictureY = 15;
// One tool id serves all four buttons, because each has a tooltip window of its own.
constexpr UINT_PTR kRadioTool = 1;

constexpr UINT kModeGroup[] = {IDC_BEAM_GROUP, IDC_BEAM_OFF, IDC_BEAM_SPEAKERPHONE, IDC_BEAM_VOICE,
                               IDC_BEAM_DIRECTIONAL};

// Each mode's picture, in the order in which they are drawn; a later one lies on top.
struct ModePicture {
    UINT radio;
    UINT picture;
};
// OnPaint uses one index for this table and for m_modes, so the two need the same length: a fifth
// slot in m_modes without a row here would read past the end.
constexpr ModePicture kModePictures[] = {
    {IDC_BEAM_OFF, IDP_BEAM_NONE},
    {IDC_BEAM_DIRECTIONAL, IDP_BEAM_DIRECTIONAL},
    {IDC_BEAM_VOICE, IDP_BEAM_VOICE},
    {IDC_BEAM_SPEAKERPHONE, IDP_BEAM_SPEAKERPHONE},
};

// The radio button of each filter the library reports; any other value shows no enhancement.
struct FilterRadio {
    BeamFilter filter;
    UINT radio;
};
constexpr FilterRadio kFilterRadios[] = {
    {BeamFilter::Voice, IDC_BEAM_VOICE},
    {BeamFilter::Directional, IDC_BEAM_DIRECTIONAL},
    {BeamFilter::Speakerphone, IDC_BEAM_SPEAKERPHONE},
};

constexpr LocalizedText kTexts[] = {
    {IDC_BEAM_GROUP, L"IDS_ANDREA_BOX"},
    {IDC_BEAM_OFF, L"IDS_ANDREA_OFF"},
    {IDC_BEAM_SPEAKERPHONE, L"IDS_ANDREA_SPEAKERPHONE"},
    {IDC_BEAM_VOICE, L"IDS_ANDREA_VOICE"},
    {IDC_BEAM_DIRECTIONAL, L"IDS_ANDREA_BEAM"},
};

// Indexes into m_available, not filter values: speakerphone is 0 here but 3 in BeamFilter, so the
// two must not be mixed.
enum Mode { kSpeakerphone = 0, kVoice = 1, kDirectional = 2 };

}  // namespace

CMicBeamForming::CMicBeamForming() : CVekdialog(kTemplate) {
    On(WM_PAINT, &CMicBeamForming::OnPaint);
    OnCommand(IDC_BEAM_OFF, BN_CLICKED, &CMicBeamForming::OnNoAudioEnhancements);
    OnCommand(IDC_BEAM_SPEAKERPHONE, BN_CLICKED, &CMicBeamForming::OnSpeakerphone);
    OnCommand(IDC_BEAM_VOICE, BN_CLICKED, &CMicBeamForming::OnVoiceEnhancements);
    OnCommand(IDC_BEAM_DIRECTIONAL, BN_CLICKED, &CMicBeamForming::OnDirectionalBeam);
}

void CMicBeamForming::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_BEAM_VENDOR_PICTURE, m_vendorPlace);
    dx.Control(IDC_BEAM_VENDOR_LINK, m_link);
    dx.Control(IDC_BEAM_OFF, m_off);
    dx.Control(IDC_BEAM_SPEAKERPHONE, m_speakerphone);
    dx.Control(IDC_BEAM_VOICE, m_voice);
    dx.Control(IDC_BEAM_DIRECTIONAL, m_directional);
    dx.Control(IDC_BEAM_GROUP, m_group);
    dx.Control(IDC_BEAM_FRAME, m_frame);
}

bool CMicBeamForming::OnInitDialog() {
    CVekdialog::OnInitDialog();
    CreateFontSimple(m_font, kFontHeight, L"Arial", 0, 0);
    // The buttons are given the font, not its ownership, so it is a member and not a local of this
    // method.
    for (CVekradio* radio : {&m_off, &m_speakerphone, &m_voice, &m_directional})
        radio->SetFont(m_font, true);

    SetLocalizedTexts(*this, kTexts);
    FitPageFrame(*this, m_frame);

    // Without an application object all three modes stay unavailable and only the "off" button is
    // left showing.
    m_available = {};
    if (m_pApp) {
        // A non-zero demo setting offers every mode, whatever the machine reports.
        const bool demo = m_pApp->m_config.Config_Demo != 0;
        const auto modes = m_pApp->AvailableBeamModes();
        m_available[kSpeakerphone] = demo || modes.speakerphone;
        m_available[kVoice] = demo || modes.voice;
        m_available[kDirectional] = demo || modes.directional;
    }
    m_speakerphone.ShowWindow(m_available[kSpeakerphone] ? SW_SHOW : SW_HIDE);
    m_voice.ShowWindow(m_available[kVoice] ? SW_SHOW : SW_HIDE);
    m_directional.ShowWindow(m_available[kDirectional] ? SW_SHOW : SW_HIDE);

    int x = kGroupX, y = kGroupY;
    FlowControlGroup(GetSafeHwnd(), kModeGroup, kGroupGap, kGroupBottomLimit, x, y);
    // The group box takes part in the layout above as the first control of kModeGroup, and is
    // hidden only afterwards.
    m_group.ShowWindow(SW_HIDE);

    const HMODULE module = ModuleInstance();
    // Without its picture the link stays where the template has it.
    if (m_vendor.LoadFromResource(IDP_VENDOR, module)) {
        const int width = static_cast<int>(m_vendor.m_pBitmap->GetWidth());
        const int height = static_cast<int>(m_vendor.m_pBitmap->GetHeight());
        // With y at 120 and a picture 30 pixels high, the picture starts at 140 and the link at
        // 174, which is 140 + 30 + 4.
        const int top = y + kVendorDrop;
        m_vendorPlace.SetWindowPos(nullptr, kVendorX, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        m_link.SetWindowPos(nullptr, kVendorX, top + height + kLinkGap, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    AddRadioToolTip(m_off, L"IDS_TIP_ANDREA_OFF", 1);
    AddRadioToolTip(m_directional, L"IDS_TIP_ANDREA_BEAM", m_available[kDirectional]);
    AddRadioToolTip(m_voice, L"IDS_TIP_ANDREA_VOICE", m_available[kVoice]);
    AddRadioToolTip(m_speakerphone, L"IDS_TIP_ANDREA_SPEAKER", m_available[kSpeakerphone]);
    return true;
}

// Can be called again for the same button: the tooltip window and its tool are made once, and
// later calls change only the text and whether the tip is active. The tool keeps the client
// rectangle it was added with, so the button needs its final size by the first call; OnInitDialog
// therefore calls this after the layout. If the window cannot be created, the button simply has no
// tip.
void CMicBeamForming::AddRadioToolTip(CVekradio& radio, const wchar_t* key, int enable) const {
    const std::wstring text = LocalizeCString(key);
    if (!radio.m_tooltip.GetSafeHwnd()) {
        if (!radio.m_tooltip.Create(&radio)) return;
        radio.m_tooltip.Activate(false);
    }
    if (radio.m_tooltip.GetToolCount() == 0)
        radio.m_tooltip.AddTool(radio, text, radio.GetClientRect(), kRadioTool);
    radio.m_tooltip.UpdateTipText(radio, text, kRadioTool);
    radio.m_tooltip.Activate(enable != 0);
}

BOOL CMicBeamForming::OnSetActive() {
    const DWORD filter = m_pApp ? m_pApp->GetBeamFilter() : static_cast<DWORD>(BeamFilter::None);
    // "Off" is the starting value, so None and unknown filters need no row in the table: 2 selects
    // the directional button, 7 leaves "off".
    UINT radio = IDC_BEAM_OFF;
    for (const auto& entry : kFilterRadios)
        if (filter == static_cast<DWORD>(entry.filter)) radio = entry.radio;
    // The cast relies on DoDataExchange having bound all four radio ids to CVekradio members.
    if (auto* button = static_cast<CVekradio*>(CWnd::FromHandle(GetDlgItem(radio)))) button->SetCheck(1);
    InvalidatePicture();
    return TRUE;
}

void CMicBeamForming::Choose(BeamFilter filter) {
    if (m_pApp) m_pApp->SetBeamFilter(static_cast<DWORD>(filter));
    // The picture follows the button and not the filter, so it is redrawn even when there is no
    // application object to tell.
    InvalidatePicture();
}

void CMicBeamForming::InvalidatePicture() const {
    const HWND parent = GetParentHandle();
    if (!parent) return;
    // The rectangle is in the parent's coordinates because the parent is what gets redrawn. Moving
    // its left edge spares the buttons: a page spanning 100 to 600 is redrawn from 310 to 600. The
    // flags only mark the area; painting follows with the next WM_PAINT.
    RECT area = GetRectInParent();
    area.left += kPictureX;
    // The page lies over the main window's skin: both are drawn again there.
    ::RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CMicBeamForming::OnPaint() {
    const CPaintDC dc(*this);
    RECT place{};
    // The static control only marks the place; the vendor picture itself is painted here, at the
    // position that OnInitDialog gave the control.
    GetCtrlRect(GetSafeHwnd(), IDC_BEAM_VENDOR_PICTURE, place);
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    // Passing the pixel size keeps GDI+ from scaling the picture by its stored resolution, so it
    // fills just the size reserved for it.
    if (m_vendor.m_pBitmap)
        graphics.DrawImage(m_vendor.m_pBitmap.get(), static_cast<INT>(place.left),
                           static_cast<INT>(place.top), static_cast<INT>(m_vendor.m_pBitmap->GetWidth()),
                           static_cast<INT>(m_vendor.m_pBitmap->GetHeight()));

    for (size_t i = 0; i < m_modes.size(); ++i) {
        const auto* radio =
            static_cast<const CVekradio*>(CWnd::FromHandle(GetDlgItem(kModePictures[i].radio)));
        if (!radio || !radio->m_checked) continue;
        Gdiplus::Bitmap* picture = m_modes[i].Get(kModePictures[i].picture, ModuleInstance());
        if (!picture) continue;
        graphics.DrawImage(picture, kPictureX, kPictureY, static_cast<INT>(picture->GetWidth()),
                           static_cast<INT>(picture->GetHeight()));
    }

    // The link's colours are copied at every paint, so a changed theme reaches them the next time
    // the page is painted.
    if (m_pApp) {
        m_link.m_unvisitedColor = m_pApp->m_theme.m_active.values.textColor;
        m_link.m_visitedColor = m_pApp->m_theme.m_active.values.hoverColor;
    }
}

}  // namespace zelk
