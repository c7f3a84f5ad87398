// The pages of the five mini panels, small programs of their own: on each the user picks the devices
// (and, for the first, five equalizer presets) that the program is to use, which are stored where the
// program reads them, and can start the program. The five share one base: the program, Launch and the
// stored values; pages 2 to 5 share one more, their two device lists.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pages/common/VekDialog.h"
#include "platform/Controls.h"
#include "res/UiIds.h"
#include "ui/controls/Skinned.h"

namespace zelk {

class CPrefMiniPanel : public CVekdialog {
  protected:
    // The panel's number, 1 to 5, and the class name that its log lines carry.
    CPrefMiniPanel(UINT templateId, UINT frameId, int panel, const wchar_t* name);

    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange& dx) override;

    // The shared first steps of the initialisation: texts, size, program path. The group is flowed and
    // Launch placed below it.
    void InitPage(std::span<const UINT> group);
    // A stored value of this panel, over the given default when it can be read.
    DWORD ReadValue(const wchar_t* name, DWORD fallback) const;
    void StoreValue(const wchar_t* name, DWORD value) const;
    // Fills the list with the endpoints that pass, each with its handle as data, and selects the one
    // of the selection, else the default endpoint, else the first. Returns the number of items.
    template <class Accept>
    UINT FillList(CComboBox& list, const std::vector<EndpointChoice>& choices, DWORD selection,
                  DWORD fallback, Accept accept) const;
    // The handle of the selected item; none without a selection.
    static std::optional<DWORD> Selected(const CComboBox& list);

    CVekgroup m_frame;
    CVekgroup m_box;
    CComboBox m_playback;
    CVekstatic m_playbackText;
    CVekbutton m_launch;
    std::wstring m_program;

  private:
    void OnLaunch();
    void OnTimer(WPARAM id, LPARAM);

    UINT m_frameId;
    int m_panel;
    const wchar_t* m_name;
    std::wstring m_subKey;
};

// Panel 1, "Music": one playback device and the presets of its five buttons.
class CPrefMiniPanel_1 : public CPrefMiniPanel {
  public:
    static constexpr UINT kTemplate = IDD_PREF_MINIPANEL_1;
    static constexpr int kButtons = 5;
    CPrefMiniPanel_1();

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void FillRenderDevices();
    void InitPresets();
    void OnSelchangePlaybackDevice();
    void OnSelchangePreset(int button);
    void OnSelchangePreset1() { OnSelchangePreset(0); }
    void OnSelchangePreset2() { OnSelchangePreset(1); }
    void OnSelchangePreset3() { OnSelchangePreset(2); }
    void OnSelchangePreset4() { OnSelchangePreset(3); }
    void OnSelchangePreset5() { OnSelchangePreset(4); }

    std::array<CComboBox, kButtons> m_presets;
    std::array<CVekstatic, kButtons> m_presetTexts;
    UINT m_playbackCount = 0;
    DWORD m_render = 0;
    std::array<int, kButtons> m_buttons{};
};

// What pages 2 to 5 differ in: where their two choices are stored, and whether they may be changed.
struct DevicePanel {
    UINT templateId;
    UINT frameId;
    int panel;
    const wchar_t* name;
    const wchar_t* playbackValue;
    const wchar_t* recordingValue;
    bool locked;  // the lists show the choice but cannot change it
};

// Pages 2 to 5: a playback and a recording device.
class CPrefMiniPanelDevices : public CPrefMiniPanel {
  protected:
    explicit CPrefMiniPanelDevices(const DevicePanel& panel);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void FillDevices();
    void OnSelchangePlaybackDevice();
    void OnSelchangeRecordingDevice();

    const DevicePanel& m_panelInfo;
    CComboBox m_recording;
    CVekstatic m_recordingText;
    UINT m_playbackCount = 0;
    UINT m_recordingCount = 0;
    DWORD m_playbackSelection = 0;
    DWORD m_recordingSelection = 0;
};

class CPrefMiniPanel_2 : public CPrefMiniPanelDevices {
  public:
    CPrefMiniPanel_2();
};
class CPrefMiniPanel_3 : public CPrefMiniPanelDevices {
  public:
    CPrefMiniPanel_3();
};
class CPrefMiniPanel_4 : public CPrefMiniPanelDevices {
  public:
    CPrefMiniPanel_4();
};
class CPrefMiniPanel_5 : public CPrefMiniPanelDevices {
  public:
    CPrefMiniPanel_5();
};

}  // namespace zelk
