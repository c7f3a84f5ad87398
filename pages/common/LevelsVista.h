// The levels page: the master volume of every endpoint of one direction side by side, one column of
// controls per endpoint, behind a master column that moves the whole direction at once. One class serves
// the playback page and the record page; the main window sets the mode before it creates the window.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "pages/common/VekDialog.h"
#include "platform/Gdi.h"
#include "platform/Owner.h"
#include "platform/ToolTip.h"
#include "res/UiIds.h"
#include "ui/controls/Skinned.h"
#include "ui/drawing/PngBitmap.h"

namespace zelk {

// The endpoints that a levels page shows.
enum class LevelsMode { Playback = 1, Record = 2 };

// The pseudo-endpoints of the master columns: every playback endpoint, every record endpoint.
namespace LevelsMaster {
inline constexpr DWORD Playback = 0;
inline constexpr DWORD Record = 1;
}  // namespace LevelsMaster

// The picture button of an endpoint column. The default device's mark is drawn as the last step of the
// button's own paint, so that the button never covers it.
class CLevelsIconButton : public CVekbutton {
  public:
    const CGdiPlusBitmap* m_overlay = nullptr;
    bool m_marked = false;

  protected:
    void DrawItem(DRAWITEMSTRUCT& item) override;
};

// The mute lamp of a playback column. It has no caption to frame, so the keyboard focus shows as a dotted
// frame round the lamp.
class CLevelsMuteButton : public CVekbutton {
  protected:
    void DrawItem(DRAWITEMSTRUCT& item) override;
};

class CLevelsVista : public CVekdialog {
  public:
    static constexpr UINT kTemplate = IDD_LEVELS;
    // The master column and at most 24 endpoints.
    static constexpr int kColumnSlots = 25;

    CLevelsVista();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override { return TRUE; }

    int ColumnCount() const { return m_columnCount; }
    DWORD ColumnHandle(int column) const { return m_handles[static_cast<size_t>(column)]; }
    bool IsDefaultColumn(int column) const { return m_defaultMarks[static_cast<size_t>(column)] != 0; }

    LevelsMode m_mode = LevelsMode::Playback;

  protected:
    bool OnInitDialog() override;

  private:
    // Building the columns and drawing them.
    void BuildColumns();
    void CreateColumn(int column, int x, int width);
    void CreateNameLabel(int column, const RECT& rect, const std::wstring& name, bool isDefault);
    IconHandle LoadDeviceIcon(int column);
    void UpdateDefaultMark(int column);
    void UpdateAvailability();
    void OnPaint();

    // What the controls do.
    bool GetDeviceVolume(DWORD handle, float& volume);
    bool SetDeviceVolume(DWORD handle, float volume);
    bool GetDeviceMute(DWORD handle);
    void SetDeviceMute(DWORD handle, bool mute);
    void UpdateMasterRatios();
    void RefreshColumn(int column);
    // The endpoint columns of a flow, by index.
    template <class Visit>
    void ForEachColumnOfFlow(DWORD flow, Visit visit);
    bool IsMaster(int column) const { return column == 0; }
    DWORD Flow() const {
        return m_mode == LevelsMode::Record ? driver::DataFlow::Capture : driver::DataFlow::Render;
    }
    // The column whose control of this kind is the window; -1 for none.
    int ColumnOfControl(HWND control, const std::array<CVekslider, kColumnSlots>& sliders) const;

    Answer OnVScroll(WPARAM code, LPARAM control);
    Answer OnHScroll(WPARAM code, LPARAM control);
    void OnMuteClicked(int column);
    void OnDeviceIconClicked(int column);
    LRESULT OnControlChange(WPARAM handle, LPARAM block);
    LRESULT OnDeviceChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnHdmiEvent(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    CFont m_nameFont;
    CFont m_smallFont;
    CFont m_smallestFont;
    int m_graphicMode = 0;
    std::array<CLevelsIconButton, kColumnSlots> m_iconButtons;
    std::array<CVekstatic, kColumnSlots> m_nameLabels;
    std::array<CVekstatic, kColumnSlots> m_muteLabels;
    std::array<CVekslider, kColumnSlots> m_volumeSliders;
    std::array<CVekslider, kColumnSlots> m_balanceSliders;
    std::array<CLevelsMuteButton, kColumnSlots> m_muteButtons;
    CVekgroup m_playbackGroup;
    CVekgroup m_recordGroup;
    std::array<float, kColumnSlots> m_ratios{};
    int m_columnCount = 0;
    std::array<int, kColumnSlots> m_defaultMarks{};
    std::array<DWORD, kColumnSlots> m_handles{};
    LARGE_INTEGER m_timeBase{};
    LARGE_INTEGER m_frequency{};
    ModuleHandle m_iconModule;
    std::unique_ptr<CGdiPlusBitmapResource> m_overlay;
    std::array<int, kColumnSlots> m_balances{};
    CToolTipCtrl m_toolTip;
};

}  // namespace zelk
