// The three surround pages: speakers, headphones and the digital output. They share one set of
// controls for Pro Logic IIx and Natural Bass, the logo of the machine's surround level, the tooltips
// and the handlers; each page adds its own switch and decides which controls it shows.
#pragma once

#include <optional>
#include <span>

#include "pages/common/VekDialog.h"
#include "platform/Controls.h"
#include "platform/kits/ToolTipKit.h"
#include "res/UiIds.h"
#include "ui/controls/Skinned.h"

namespace zelk {

// The machine's surround level, the stored Config_Dolby.
enum class DolbyLevel : int { MasterStudio = 1, HomeTheater = 2, SoundRoom = 3, HomeTheater2 = 5 };

class CDolbyPage : public CVekdialog {
  public:
    // The ids that differ between the templates.
    struct TemplateIds {
        UINT frame;
        UINT boostLabel;
    };

    // For tests and the pages: the tip of a control, empty when it has none.
    std::wstring ToolTipOf(UINT id) const;

  protected:
    CDolbyPage(UINT templateId, TemplateIds ids);

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG& message) override;

    DWORD Endpoint() const { return m_pApp ? m_pApp->m_currentEndpoint : 0; }
    bool IsLevel(DolbyLevel level) const;

    // Driver values into the controls; the page's own reading comes between the Pro Logic IIx values
    // and the natural bass.
    void GetDolbySettings();
    virtual void GetPageSettings() {}
    // Sends the Pro Logic IIx values; a value without a selection in its list is not sent.
    BOOL SetPLIIxSettings(int enable, int modeItem, std::optional<int> dimension, std::optional<int> width,
                          int panorama);
    // Switching the virtualiser on puts Pro Logic IIx into Movie mode, switching it off turns it off.
    void SetVirtualizer(int on);
    // The virtualiser's driver state into its check box, off when it cannot be read.
    void ReadVirtualizer(CVekcheck& check) const;
    // A click of the virtualiser's check box.
    void SwitchVirtualizer(const CVekcheck& check);

    void OnPLIIxEnable();
    void OnPLIIxOption();
    void OnNaturalBass();
    // The enabling rules; the page itself draws nothing.
    void OnPaint();
    virtual void EnablePageControls() {}

    // Adds the control's tip when its key has a translation and the control is shown.
    void AddToolTip(UINT id, const wchar_t* key, bool shown);
    void RemoveToolTip(UINT id);

    CVekgroup m_frame;
    CVekcheck m_pliixEnable;
    CComboBox m_mode;
    CVekstatic m_modeLabel;
    CComboBox m_dimension;
    CVekstatic m_dimensionLabel;
    CComboBox m_width;
    CVekstatic m_widthLabel;
    CVekcheck m_panorama;
    CVekcheck m_bassEnable;
    CComboBox m_boost;
    CVekstatic m_boostLabel;
    CVekbutton m_logo;
    COXToolTipCtrl m_tooltips;

  private:
    // The item data of the list's selection; none without a selection.
    static std::optional<int> SelectedData(const CComboBox& list);
    void SendPLIIxFromControls();

    TemplateIds m_ids;
};

class CSpeakerDolby : public CDolbyPage {
  public:
    static constexpr UINT kTemplate = IDD_SPEAKER_DOLBY;
    CSpeakerDolby();

    BOOL OnSetActive() override;
    // Channels that are plugged and present, worked out at the last activation.
    unsigned m_speakerCount = 0;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void GetPageSettings() override;

  private:
    void CountSpeakers();
    void ShowDolbyControls();
    void OnVirtualizerEnable();
    void OnSpeakerPLIIxEnable();

    CVekcheck m_virtualizer;
    CButton m_active;
    CVekstatic m_activeLabel;
};

class CHeadphoneDolby : public CDolbyPage {
  public:
    static constexpr UINT kTemplate = IDD_HEADPHONE_DOLBY;
    CHeadphoneDolby();

    BOOL OnSetActive() override;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void GetPageSettings() override;
    void EnablePageControls() override;

  private:
    void ShowDolbyControls();
    void OnVirtualizerEnable();

    CVekcheck m_virtualizer;
    CComboBox m_room;
    CVekstatic m_roomLabel;
    CButton m_active;
    CVekstatic m_activeLabel;
};

class CSpdifOutDolby : public CDolbyPage {
  public:
    static constexpr UINT kTemplate = IDD_SPDIFOUT_DOLBY;
    CSpdifOutDolby();

    BOOL OnSetActive() override;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void GetPageSettings() override;

  private:
    void ShowDolbyControls();
    void OnDolbyDigitalEnable();

    CVekcheck m_dolbyDigital;
};

}  // namespace zelk
