// The About box: the panel's name, the file version of its own library, the legal notice and the build
// date, white on black; and, when Config_Credits asks for it, a white scrollable credits panel whose
// rows are technology badges with their texts and a row naming the codec and the DirectX version.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace zelk {

// The version resource block of a file and its first translation.
class CVersionInfo {
  public:
    // False, and nothing held, when the file has no block or no translation.
    bool Read(const std::wstring& file);
    std::wstring QueryValue(const wchar_t* name) const;
    std::wstring GetFileVersion() const { return QueryValue(L"FileVersion"); }
    void Free() {
        m_block.clear();
        m_translation = 0;
    }

  private:
    std::vector<BYTE> m_block;
    DWORD m_translation = 0;  // language in the upper, code page in the lower 16 bits
};

// The DirectX version through the diagnostic provider; S_OK only when all three values were read.
HRESULT GetDirectXVersion(DWORD& major, DWORD& minor, wchar_t& letter);

// The codec models of the maker, and the names of the two known vendors.
struct CodecModel {
    const wchar_t* name;  // at most 19 characters are shown
    DWORD deviceId;
};
const wchar_t* CodecVendorName(DWORD id);
// The model's name for the device part of the id; empty when no row has it.
std::wstring CodecModelName(DWORD id);

// The codec line and the DirectX line, each empty when its source cannot answer.
std::wstring BuildVersionText(CZelkCPLApp* app);

class CDlgScrollable : public CDialog {
  public:
    CDlgScrollable();

    int Position() const { return m_position; }
    int Range() const { return (m_content.bottom - m_content.top) - m_visibleHeight; }
    int ShownControls() const { return m_shown; }

    CZelkCPLApp* m_pApp = nullptr;

  protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG& message) override;

  private:
    void ScrollBy(int delta);
    // A step toward the top (negative) or the bottom; false when there is nothing to scroll.
    bool LineOrPage(bool down, int divisor);
    Answer OnVScroll(WPARAM wParam, LPARAM);
    Answer OnSize(WPARAM, LPARAM lParam);
    Answer OnMouseWheel(WPARAM wParam, LPARAM);
    Answer OnLButtonDown(WPARAM, LPARAM lParam);
    Answer OnLButtonUp(WPARAM, LPARAM);
    Answer OnMouseMove(WPARAM, LPARAM lParam);
    Answer OnSetFocus(WPARAM, LPARAM);
    Answer OnKillFocus(WPARAM, LPARAM);
    // Has the box redraw the focus mark around the panel, and the panel with it.
    void RedrawFocusMark();
    Answer OnSetCursor(WPARAM, LPARAM lParam);
    LRESULT OnEraseBkgnd(WPARAM dc, LPARAM);
    LRESULT OnCtlColorStatic(WPARAM dc, LPARAM);
    void EndDrag();

    HCURSOR m_hand = nullptr;
    HCURSOR m_grab = nullptr;
    RECT m_content{};
    int m_dragging = 0;
    POINT m_last{};
    int m_position = 0;
    int m_visibleHeight = 0;
    int m_shown = 0;
    DWORD m_credits = 0;
};

class CAboutDlg : public CDialog {
  public:
    CAboutDlg();

    CDlgScrollable* Credits() const { return m_credits.get(); }
    // The focus mark around the credits panel, drawn on the box while the panel has the focus.
    RECT CreditsFocusMark() const;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    LRESULT OnEraseBkgnd(WPARAM dc, LPARAM);
    LRESULT OnCtlColorStatic(WPARAM dc, LPARAM);
    LRESULT OnPaint(WPARAM, LPARAM);

    std::array<CStatic, 6> m_labels;
    std::unique_ptr<CDlgScrollable> m_credits;
    CZelkCPLApp* m_pApp = nullptr;
};

}  // namespace zelk
