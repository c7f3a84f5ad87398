// The panel's one top-level window: a skinned, borderless 750 by 500 pixel dialog with the caption and
// section-tab buttons, the navigation tree and, as members, all 26 pages. Every page window exists from
// the window's initialisation to its destruction; navigating only shows and hides them.
#pragma once

#include <array>
#include <string>

#include "core/App.h"
#include "core/PanelWindow.h"
#include "pages/Pages.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/kits/ButtonST.h"
#include "ui/controls/Skinned.h"
#include "window/VividTree.h"

namespace zelk {

// The section that the tabs choose.
enum class NavTab { Playback = 0, Record = 1, Preferences = 2 };
inline constexpr int kTabCount = 3;

enum class PageKind { Tree = 0, Levels = 1, PortMap = 2, Unset = 3 };

// Page indexes of the page table; kNoPage in a stored navigation value means none is remembered.
namespace PageIndex {
inline constexpr int PortMap = 0;
inline constexpr int PlaybackLevels = 1;
inline constexpr int RecordLevels = 2;
inline constexpr int SpeakerSetup = 3;
inline constexpr int SpeakerSettings = 4;
inline constexpr int SpeakerDolby = 5;
inline constexpr int Karaoke = 6;
inline constexpr int HeadphoneSetup = 7;
inline constexpr int HeadphoneSettings = 8;
inline constexpr int HeadphoneDolby = 9;
inline constexpr int Equalizer = 10;
inline constexpr int EqualizerFFT = 11;
inline constexpr int Microphone = 12;
inline constexpr int MicEnhancements = 13;
inline constexpr int BeamForming = 14;
inline constexpr int SpdifOut = 15;
inline constexpr int SpdifOutDolby = 16;
inline constexpr int SpdifIn = 17;
inline constexpr int LineIn = 18;
inline constexpr int Custom = 19;
inline constexpr int General = 20;
inline constexpr int MiniPanel1 = 21;
}  // namespace PageIndex

// The page of the other kind of output that stands for this one, a speaker page's headphone counterpart
// and back; kNoPage for a page without one.
int CounterpartPage(int page);
bool IsHeadphonePage(int page);

// The window's fixed size, and its fade-in timer.
inline constexpr int kMainWidth = 750;
inline constexpr int kMainHeight = 500;
inline constexpr UINT_PTR kFadeTimer = 4;
inline constexpr UINT kFadeStepMs = 10;

struct PageEntry {
    CVekdialog* page = nullptr;
    BOOL active = FALSE;
    PageKind kind = PageKind::Unset;
    DWORD device = 0;  // the current endpoint at the page's last activation
};

class CMainSheet : public CDialog, public IPanelWindow {
  public:
    CMainSheet();

    // What core and the pages ask of the window.
    bool SelectJackLayout(int layout) override { return m_portMap.SelectLayout(layout); }
    void ShowRememberedDevice() override;
    void JacksChanged() override { RefreshForDeviceChange(); }
    void ReapplySkin() override;
    void BringToFront() override;

    // Navigation (window/Navigation.cpp).
    void BuildNavTree();
    void UpdatePageVisibility();
    void OnPlayback() { SwitchSection(NavTab::Playback); }
    void OnRecord() { SwitchSection(NavTab::Record); }
    void OnPreferences() { SwitchSection(NavTab::Preferences); }
    void SaveNavDevice();
    void SaveNavPage();

    // Page activation and the service's messages (window/Activation.cpp).
    void ActivatePage(int index, BOOL active);
    // After a jack or device changed: Preferences return to Playback; in Playback a device that became
    // the other kind of output gets its leaves anew; otherwise the shown page reads the driver again.
    // While one of the panel's dialogs is open the pages stay as they are, and this follows its closing.
    void RefreshForDeviceChange();

    // Frame and theme (window/Frame.cpp).
    void ApplySkin();
    void SetTabButtonImage(int tab, BOOL selected);
    void ResolveSkinPath(std::wstring& path) const;
    void WinHelp(DWORD data, UINT command);

    NavTab Section() const { return m_section; }
    const PageEntry& Entry(int index) const { return m_pages[static_cast<size_t>(index)]; }
    VividTree& Tree() { return m_tree; }
    int FadeTimer() const { return m_fadeTimer; }

    CZelkCPLApp* m_pApp = nullptr;

  protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool PreTranslateMessage(MSG& message) override;
    void PostNcDestroy() override;

  private:
    void CreatePage(int index, PageKind kind, CVekdialog& page);
    void CreatePages();
    void SwitchSection(NavTab section);
    void AddDeviceSubItems(HTREEITEM root, DWORD handle);
    void AddPreferenceSubItems(HTREEITEM root, int index);
    HTREEITEM AddTreeItem(HTREEITEM parent, const std::wstring& text, LPARAM data);
    // The endpoint's type, a speaker or line out counted as headphones while a redirected one is in or
    // while its jacks, as the user answered for them, carry headphones.
    DWORD EffectiveEndpointType(DWORD handle) const;
    // Whether a playback root's leaves are those of another kind of output than its endpoint is now.
    bool LeavesOutdated(HTREEITEM root);
    // The shown tree page reads the driver again and is drawn anew.
    void RereadShownPage();
    LRESULT OnSelchanged(NMHDR& header);
    bool IsRoot(HTREEITEM item) const;
    // Activates the tree's page of this index and no other, then shows the active pages.
    void ShowTreePage(int page);
    LRESULT OnJackEvent(WPARAM event, LPARAM port);
    LRESULT OnDeviceEvent(WPARAM event, LPARAM);
    LRESULT OnUpdatePages(WPARAM, LPARAM);

    void LoadBrandLogo();
    void PaintBackground(const CDC& dc);
    LRESULT OnEraseBkgnd(WPARAM dc, LPARAM);
    void OnPaint();
    void OnTimer(WPARAM id, LPARAM);
    Answer OnSysCommand(WPARAM id, LPARAM);
    Answer OnInitMenuPopup(WPARAM menu, LPARAM info);
    void OnAbout();
    LRESULT OnTrayNotify(WPARAM icon, LPARAM mouse);
    void OnTrayShutdown();
    void OnHelpButton() { WinHelp(0, 0); }
    void OnRestore() { ShowWindow(SW_RESTORE); }
    // A plain click of a levels page's mute button is the page's alone.
    LRESULT OnMuteClick() { return FALSE; }
    void OnDestroy();
    // The window is dragged by its inside with the panel's own capture rather than the system's move
    // loop, so that a question, a menu or a dialog that takes the pointer ends the drag.
    Answer OnNcLButtonDown(WPARAM hit, LPARAM at);
    Answer OnDragMove(WPARAM keys, LPARAM at);
    void EndDrag();
    // The caption button's image file, or its built-in bitmap.
    void SetCaptionImage(CButtonST& button, const std::wstring& file, UINT builtIn);
    bool LoadImageFile(const std::wstring& file, CBitmap& bitmap) const;

    // The controls of template 279.
    CButtonST m_help;
    CVekbutton m_brandLogo;
    VividTree m_tree;
    CButtonST m_tabRecord;
    CButtonST m_tabPreferences;
    CButtonST m_tabPlayback;
    CVekstatic m_title;
    CVekbutton m_logo;
    CButtonST m_close;
    CButtonST m_minimise;

    // The pages, in the order of construction.
    CPortMap m_portMap;
    CLevelsVista m_playbackLevels;
    CLevelsVista m_recordLevels;
    CEqualizer m_equalizer;
    CEqualizerFFT m_equalizerFFT;
    CPrefGeneral m_prefGeneral;
    CSpeakerSetup m_speakerSetup;
    CSpeakerSettings m_speakerSettings;
    CKaraokeSettings m_karaoke;
    CSpeakerDolby m_speakerDolby;
    CHeadphoneSetup m_headphoneSetup;
    CHeadphoneSettings m_headphoneSettings;
    CHeadphoneDolby m_headphoneDolby;
    CSpdifOutSettings m_spdifOutSettings;
    CSpdifOutDolby m_spdifOutDolby;
    CSpdifInSettings m_spdifInSettings;
    CLineInSettings m_lineInSettings;
    CMicSettings m_micSettings;
    CMicEnhancements m_micEnhancements;
    CMicBeamForming m_micBeamForming;
    CPrefCustom m_prefCustom;
    CPrefMiniPanel_1 m_miniPanel1;
    CPrefMiniPanel_2 m_miniPanel2;
    CPrefMiniPanel_3 m_miniPanel3;
    CPrefMiniPanel_4 m_miniPanel4;
    CPrefMiniPanel_5 m_miniPanel5;

    IconHandle m_icon;
    std::wstring m_helpFolder;
    bool m_aboutOpen = false;
    CBitmap m_background;
    CBitmap m_titleStrip;
    CRgn m_region;
    POINT m_position{-1, -1};
    int m_deviceEventBusy = 0;
    bool m_refreshPending = false;  // a change came while a dialog of the panel was open
    std::array<PageEntry, kPageCount> m_pages{};
    NavTab m_section = NavTab::Playback;
    std::array<HTREEITEM, kMaxEndpoints> m_roots{};
    CBitmap m_brandImage;
    int m_fadeTimer = -1;
    int m_fadePercent = 0;
    UINT m_rootCount = 0;
    int m_fadeTarget = 100;
    CFont m_treeFont;
    struct Drag {
        bool active = false;
        POINT grip{};   // the pointer's offset from the window's top-left corner
        POINT start{};  // where the window stood, for Escape
    } m_drag;
};

}  // namespace zelk
