// The jack port map: the panels of the current jack layout in a narrow column beside the other pages,
// each jack drawn by colour and plug state with a label and a tooltip, the frame of the jack under the
// pointer, and the configuration list when the machine has several layouts. Clicking a jack opens its
// device menu; the service's jack and device events refresh the jacks and raise that menu by itself
// when a plugged device is not the one the jack expects.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "core/jacks/Layout.h"
#include "pages/common/VekDialog.h"
#include "platform/kits/ToolTipKit.h"
#include "res/UiIds.h"
#include "ui/controls/MyComboBox.h"
#include "ui/controls/Skinned.h"
#include "ui/drawing/PngBitmap.h"

namespace Gdiplus {
class Image;
}

namespace zelk {

class CNewMenu;

// How a jack is drawn.
enum class JackDrawState {
    Empty = 0,       // nothing plugged: the unplugged picture
    Expected = 1,    // plugged and as expected, or verified by the user
    Unexpected = 2,  // plugged, neither as expected nor verified: the picture with a question mark
};

// The state that a jack's record gives; needs neither driver nor window.
JackDrawState JackDrawStateOf(const JackInfo& jack);

// Config_Portmap bits that the jack map reads.
namespace portmap {
inline constexpr int NotToDriver = 0x1;  // a jack-menu choice stays in memory
inline constexpr int Indicators = 0x2;   // indicator boxes and wider labels
inline constexpr int NoOther = 0x4;      // no "Other" item in the jack menu
inline constexpr int LayoutList = 0x20;  // the configuration list, with two or more layouts
inline constexpr int DrawnJacks = 0x40;  // jacks drawn as rings in place of pictures
}  // namespace portmap

class CPortMap : public CVekdialog {
  public:
    static constexpr UINT kTemplate = IDD_PORTMAP;
    static constexpr UINT_PTR kTimer = 1;
    static constexpr UINT kTimerMs = 1000;

    CPortMap();
    ~CPortMap() override;

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // Makes the layout current as a choice in the list would; false for an index outside the list.
    bool SelectLayout(int layout);

    // The jack number of the last menu, -1 when the last click hit no jack.
    int MenuJack() const { return m_menuJack; }
    bool MenuOpen() const { return m_menuOpen; }
    // The jack whose hover frame is drawn, -1 for none.
    int HoverJack() const { return m_hoverJack; }
    // The page rectangle of a jack of the current layout; empty without one.
    RECT JackPageRect(int jack) const;
    // The tip of a jack's tooltip, empty while it has none.
    std::wstring JackTip(int jack) const;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool PreTranslateMessage(MSG& message) override;

  private:
    // Set-up and drawing (PortMap.cpp).
    void OnPaint();
    void OnDestroy();
    void OnMouseMove(WPARAM flags, LPARAM point);
    void OnMouseLeave();
    // Where the pointer is, in page coordinates, while it is over the page itself; else over no jack.
    POINT PointerOnPage() const;
    static POINT PagePoint(LPARAM point);
    void HoverAt(POINT point);
    // The frame around the hover jack, which it remembers for erasing.
    void DrawHoverFrame(const CDC& dc);
    void DrawPanel(const CDC& dc, int location, bool draw, RECT& out);
    void DrawJack(const CDC& dc, int jack);
    void DrawJackImage(const CDC& dc, const RECT& jackRect, const RECT& panelRect, int color, bool optical,
                       JackDrawState state, COLORREF panelColor, int labelSide);
    int CountPanelJacks(int location) const;
    void PanelToDialog(RECT& rect, RECT& frame) const;
    RECT FrameRect() const;
    void SetJackLabel(DWORD style, int jack, const RECT& rect, const std::wstring& text);
    static std::unique_ptr<Gdiplus::Image> LoadImageFile(const std::wstring& path);
    // The built-in picture of the code, plugged or not; null when it cannot be read.
    Gdiplus::Image* ResourcePicture(size_t code, bool plugged);

    // The jack menu, the events and the pop-up (PortMapMenu.cpp).
    void RouteMenu();
    template <size_t... Positions>
    void RouteJackMenu(std::index_sequence<Positions...>);
    template <int Position>
    void OnJackMenu() {
        OnMenuChoice(Position);
    }
    void OnLButtonDown(WPARAM flags, LPARAM point);
    void OnRButtonDown(WPARAM flags, LPARAM point);
    void OpenJackMenu(POINT point);
    void AddJackMenuItems(CNewMenu& menu, const JackInfo& jack) const;
    void OnMenuChoice(int position);
    static UINT ChoiceCommandId(int position);
    bool IsEventDialogEnabled(DWORD port) const;
    void PopupUnverified(DWORD port);
    void OnTimer(WPARAM id, LPARAM);
    LRESULT OnJackEvent(WPARAM event, LPARAM port);
    LRESULT OnDeviceEvent(WPARAM event, LPARAM value);
    // A change that an event reported: repaint, and raise the pop-up now or, over an open menu, later.
    void RefreshAfterEvent();
    void OnSelchangeLayout();
    // A layout chosen in the list by the user.
    void OnChooseLayout();
    // The position that a choice names: a device entry, the Other item or the pop-up switch.
    int OtherPosition(const JackInfo& jack) const;
    int SwitchPosition(const JackInfo& jack) const;
    int Portmap() const;

    CVekgroup m_frame;
    CVekstatic m_title;
    CVekstatic m_configLabel;
    CMyComboBox m_layoutList;

    CFont m_labelFont;
    CFont m_titleFont;
    std::array<COXToolTipCtrl, kMaxJacks> m_tooltips;
    std::array<std::unique_ptr<CVekstatic>, kMaxJacks> m_labels;
    // The built-in jack pictures by code, each read when it is first drawn.
    std::array<CGdiPlusBitmapOnDemand, kCodeCount> m_pluggedPictures;
    std::array<CGdiPlusBitmapOnDemand, kCodeCount> m_unpluggedPictures;
    int m_timer = -1;
    DWORD m_eventPort = static_cast<DWORD>(-1);
    int m_menuJack = -1;
    int m_hoverJack = -1;
    POINT m_clickPoint{};
    int m_perPortEvents = 0;
    bool m_menuOpen = false;
    bool m_popupPending = false;
    bool m_skipNextPopup = false;
    bool m_active = false;
    RECT m_hoverRect{};
    bool m_leaveTracked = false;  // the page hears when the pointer leaves it
};

}  // namespace zelk
