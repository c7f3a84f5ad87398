// The custom theme page: the offered themes, every change of the custom theme showing at once on the
// whole window under a new number, the opacity, the background image and what a restart keeps.
#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <map>

#include "core/driver/Service.h"
#include "platform/Gdi.h"
#include "platform/kits/ColourPicker.h"
#include "res/pages/general.h"
#include "res/pages/theme.h"
#include "tests/core/TempFolder.h"
#include "tests/support/Panel.h"
#include "ui/controls/Colors.h"

namespace zelk {
namespace {

using driver::Kind;
using driver::Scope;

// Drives the custom theme page through a test::Panel: a test stores settings, opens the panel,
// goes to the page, acts on its controls, then checks the config, the theme object, the stored
// values and the pixels painted. The small helpers look controls up, read the theme list and
// sample either the background that the window paints into memory or what the screen shows. Stored
// settings have to be in place before Open, and many checks wait by pumping messages, because
// controls take on a new theme some time after the change. The two colour dialog tests share
// globals with timer callbacks, which run while the dialog is open and close it.
constexpr COLORREF kRed = RGB(200, 30, 40);
constexpr COLORREF kLightGreen = RGB(120, 230, 140);
// GDI+ picks the file format from the encoder's id, not from the file name, so each id has to be
// paired by hand with the matching extension.
constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// The cast gives null both when no object belongs to the window and when the object is of another
// class. Throwing makes the test fail at the lookup instead of going on with a null pointer.
template <class Control>
Control& Item(test::Panel& panel, UINT id) {
    auto* control = dynamic_cast<Control*>(CWnd::FromHandle(panel.Control(id)));
    if (!control) throw std::runtime_error("no such control");
    return *control;
}

// The theme number that each item carries, in list order. A window that returns an error for the
// count gives an empty vector, as the loop then never runs.
std::vector<int> ListData(HWND list) {
    std::vector<int> data;
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        data.push_back(static_cast<int>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    return data;
}

// The position in the list, not the theme number; -1 (CB_ERR) when nothing is selected.
int Selection(HWND list) {
    return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
}

// The index of the list item that carries the theme.
int ItemOf(HWND list, int theme) {
    // Position and theme number can differ: in a list that carries 0, 1, 2, 4, 3, theme 4 is item
    // 3. A theme that is not offered gives -1.
    const auto data = ListData(list);
    const auto found = std::find(data.begin(), data.end(), theme);
    return found == data.end() ? -1 : static_cast<int>(found - data.begin());
}

// What the main window paints as its background at a point that no page or tree covers.
COLORREF BackgroundPixel(test::Panel& panel) {
    const HWND window = panel.Sheet()->GetSafeHwnd();
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with that would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, kMainWidth, kMainHeight);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // The window erases into the memory DC passed as wParam, so the result does not depend on what
    // covers the window on the screen.
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    const COLORREF pixel = GetPixel(memory, 400, 495);
    // The bitmap has to leave the DC before it is deleted, and the pixel is read before that.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixel;
}

// A small picture of one colour, in the format of the encoder.
void WriteImage(const std::wstring& path, const CLSID& encoder, COLORREF colour) {
    // 24 bits per pixel leave no alpha channel, so the picture is opaque and the window should
    // show exactly this colour, apart from losses of the format.
    Gdiplus::Bitmap image(8, 8, PixelFormat24bppRGB);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.SetPixel(x, y, Gdiplus::Color(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    // A failed assertion leaves this helper only; the calling test goes on and is still reported
    // as failed.
    ASSERT_EQ(image.Save(path.c_str(), &encoder, nullptr), Gdiplus::Ok);
}

// A file of text under a picture's name.
std::wstring WriteNotes(const test::TempFolder& folder) {
    // The name passes for a picture, so only a look at the content can refuse it. The path is
    // joined without a separator, which relies on the folder's path ending in one.
    std::wstring path = folder.Path() + L"notes.png";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    // 13 is the length of the text without its terminating zero.
    WriteFile(file, "not a picture", 13, &written, nullptr);
    // The file was opened without sharing, so nobody else can read it until this handle is closed.
    CloseHandle(file);
    return path;
}

// Puts the whole path into the box in one step, unlike the key by key typing in
// TheBackgroundBoxShowsThePictureInUse, and lets the panel handle its messages before the caller
// checks anything.
void TypeBackground(test::Panel& panel, const std::wstring& path) {
    SetWindowTextW(panel.Control(IDC_BACKGROUND_PATH), path.c_str());
    panel.Pump(std::chrono::milliseconds(0));
}

// One machine setup and what the page should then show. The first three fields are stored before
// the panel opens; selected is an index into items, not a theme number.
struct ListCase {
    int options;
    const wchar_t* brand;
    int theme;
    std::vector<int> items;
    int selected;
    bool groupShown;
    bool customEnabled;
};

TEST(ThemePage, TheListOffersTheThemesThatTheMachineAllows) {
    // The option bits do not map straight to theme numbers: 0x5 (bits 0 and 2) offers themes 0 and
    // 2, but 0x8 (bit 3) offers theme 4. Theme 3 comes last and needs a brand name. In the second
    // row the stored theme is not offered, so nothing is selected, and a list of one item is
    // hidden. In the third row the stored number 6 selects item 3, which carries 4: numbers above
    // the custom theme's own still mean the custom theme.
    const ListCase cases[] = {
        {0xFFFF, L"Acme", Theme::Blue, {0, 1, 2, 4, 3}, 0, true, false},
        {0x8, L"", Theme::Blue, {4}, -1, false, false},
        {0xFFFF, L"", 6, {0, 1, 2, 4}, 3, true, true},
        {0x5, L"", Theme::Silver, {0, 2}, 1, true, false},
    };
    for (const ListCase& row : cases) {
        SCOPED_TRACE(row.options);
        test::Panel panel;
        panel.Store(Scope::Machine, Kind::Value, L"Config_ThemeOptions", static_cast<DWORD>(row.options));
        panel.StoreText(Scope::Machine, Kind::Value, L"Config_OemName", row.brand);
        panel.Store(Scope::User, Kind::Value, L"Config_Theme", static_cast<DWORD>(row.theme));
        ASSERT_TRUE(panel.Open());
        // Forgets the calls made while opening, so the loop at the end judges just the visit to
        // the page: showing it must not set anything in the driver.
        panel.ClearCalls();
        ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
        const HWND list = panel.Control(IDC_THEME_LIST);
        EXPECT_EQ(ListData(list), row.items);
        EXPECT_EQ(Selection(list), row.selected);
        EXPECT_EQ(IsWindowVisible(list) != FALSE, row.groupShown);
        // Carries out any paint still pending for the list's parent, so the enabled states are
        // read after it.
        UpdateWindow(GetParent(list));
        EXPECT_EQ(IsWindowEnabled(panel.Control(IDC_TEXT_COLOUR)) != FALSE, row.customEnabled);
        EXPECT_EQ(IsWindowEnabled(panel.Control(IDC_BACKGROUND_PATH)) != FALSE, row.customEnabled);
        for (const auto& call : panel.Calls())
            EXPECT_EQ(call.find(L"::Set"), std::wstring::npos) << call;
    }
}

TEST(ThemePage, EveryControlFollowsEachThemeChangeAndTheCustomThemeReusesItsNumber) {
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
    auto& config = panel.App().m_config;
    const HWND list = panel.Control(IDC_THEME_LIST);
    auto& box = Item<CVekgroup>(panel, IDC_OPACITY_BOX);
    // The box takes on the new colour some time after the config changes, so this waits for it;
    // false means that the colour never came within the wait.
    const auto boxShows = [&](COLORREF colour) {
        return panel.PumpUntil([&] { return box.m_textColor == colour; });
    };

    panel.Choose(IDC_THEME_LIST, ItemOf(list, Theme::User));
    // Choosing the custom theme gives it the running number 5, and the colour picked next makes it
    // 6. A new number is what tells the controls that the theme has changed.
    EXPECT_EQ(config.Config_Theme, 5);
    Item<CXColourPicker>(panel, IDC_TEXT_COLOUR).Pick(kRed);
    panel.Pump(std::chrono::milliseconds(0));
    EXPECT_EQ(config.Config_Theme, 6);
    EXPECT_EQ(panel.App().m_theme.m_user.values.textColor, kRed);
    EXPECT_TRUE(boxShows(kRed));

    panel.Choose(IDC_THEME_LIST, ItemOf(list, Theme::Silver));
    EXPECT_EQ(config.Config_Theme, Theme::Silver);
    EXPECT_TRUE(boxShows(RGB(0, 0, 0)));
    // Back to the custom theme under a number that the controls have seen before.
    panel.Choose(IDC_THEME_LIST, ItemOf(list, Theme::User));
    EXPECT_EQ(config.Config_Theme, 5);
    // Number 5 stood earlier for the custom theme before red was picked. A control that remembered
    // its colours by number alone would show the old text colour here.
    EXPECT_TRUE(boxShows(kRed));
    EXPECT_EQ(Item<CXColourPicker>(panel, IDC_TEXT_COLOUR).GetColour(), kRed);

    Item<CXColourPicker>(panel, IDC_SLIDER_COLOUR).Pick(kLightGreen);
    panel.Click(IDC_GRAPHICS_LIGHT);
    // Two changes since 5: the slider colour makes it 6, the graphics choice 7.
    EXPECT_EQ(config.Config_Theme, 7);
    EXPECT_EQ(panel.App().m_theme.m_sliderStyles[0].thumb, kLightGreen);
    EXPECT_EQ(panel.App().m_theme.m_user.values.graphics, kGraphicsLight);
}

TEST(ThemePage, TheOpacitySliderMovesTheOpacityAlone) {
    test::Panel panel;
    panel.Store(Scope::User, Kind::Value, L"Config_Theme", Theme::Silver);
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
    // The picker shows the light theme's black text, whatever it held when the page was built.
    auto& picker = Item<CXColourPicker>(panel, IDC_TEXT_COLOUR);
    EXPECT_TRUE(panel.PumpUntil([&] { return picker.GetColour() == RGB(0, 0, 0); }));
    // Puts a colour into the picker that the theme does not have. If moving the slider read every
    // control back into the theme, the text would turn white and the check for black below would
    // fail.
    picker.SetColour(RGB(255, 255, 255));
    // A tick every ten percent, from 50 to 100.
    EXPECT_EQ(SendMessageW(panel.Control(IDC_OPACITY_SLIDER), TBM_GETNUMTICS, 0, 0), 6);

    panel.Slide(IDC_OPACITY_SLIDER, 75);
    EXPECT_EQ(panel.App().m_config.Config_Opacity, 75);
    EXPECT_EQ(Item<CVekstatic>(panel, IDC_OPACITY_TXT).GetText(), L"75%");
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(panel.Sheet()->GetSafeHwnd(), nullptr, &alpha, &flags));
    // The percentage is scaled to 0 to 255 with integer division: 75 * 255 / 100 = 191.
    EXPECT_EQ(alpha, 75 * 255 / 100);
    EXPECT_EQ(panel.App().m_theme.m_active.values.textColor, RGB(0, 0, 0));
    EXPECT_EQ(panel.App().m_config.Config_Theme, Theme::Silver);

    panel.Slide(IDC_OPACITY_SLIDER, 20);
    // 20 lies below the slider's range and ends at its lower limit of 50, which is also what gets
    // stored.
    EXPECT_EQ(panel.App().m_config.Config_Opacity, 50);
    ASSERT_TRUE(panel.Reopen());
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_Opacity"), 50);
}

TEST(ThemePage, OnlyAnImageFileReplacesTheBackground) {
    const test::TempFolder folder;
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
    panel.Choose(IDC_THEME_LIST, ItemOf(panel.Control(IDC_THEME_LIST), Theme::User));
    auto& config = panel.App().m_config;
    // Taken with the custom theme already chosen, so a later difference can come only from the
    // picture.
    const COLORREF builtIn = BackgroundPixel(panel);

    // A folder, a missing file and a file that is no picture change nothing.
    const int number = config.Config_Theme;
    const std::wstring before = panel.App().m_theme.m_user.images.background;
    const std::wstring text = WriteNotes(folder);
    for (const std::wstring& typed : {folder.Path(), folder.Path() + L"missing.png", text}) {
        TypeBackground(panel, typed);
        EXPECT_EQ(config.Config_Theme, number);
        EXPECT_EQ(panel.App().m_theme.m_user.images.background, before);
    }
    EXPECT_EQ(BackgroundPixel(panel), builtIn);

    // Each format that the file dialog offers.
    struct Format {
        const wchar_t* name;
        CLSID encoder;
        COLORREF colour;
    };
    // Each row has a colour clearly different from the one before, so a picture left over from the
    // previous row cannot pass for the new one.
    const Format formats[] = {
        {L"a.png", kPngEncoder, kRed},
        {L"b.jpg",
         {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}},
         RGB(0, 0, 255)},
        {L"c.bmp",
         {0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}},
         RGB(0, 255, 0)},
        {L"d.tif",
         {0x557CF405, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}},
         RGB(255, 255, 0)},
    };
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        const std::wstring path = folder.Path() + format.name;
        WriteImage(path, format.encoder, format.colour);
        TypeBackground(panel, path);
        const COLORREF shown = BackgroundPixel(panel);
        // JPEG is lossy and may shift a channel slightly, so a difference of up to 8 is accepted
        // in every format.
        EXPECT_NEAR(GetRValue(shown), GetRValue(format.colour), 8);
        EXPECT_NEAR(GetGValue(shown), GetGValue(format.colour), 8);
        EXPECT_NEAR(GetBValue(shown), GetBValue(format.colour), 8);
        DeleteFileW(path.c_str());
    }
    DeleteFileW(text.c_str());
}

// The box as a person uses it, with the keys: what names no picture, typed and confirmed with Enter or
// by leaving the box, gives way to the path of the picture that the window shows; an emptied box takes
// the picture away at once, and a restart keeps it away.
TEST(ThemePage, TheBackgroundBoxShowsThePictureInUse) {
    const test::TempFolder folder;
    const std::wstring picture = folder.Path() + L"wall.png";
    const std::wstring notes = WriteNotes(folder);
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    WriteImage(picture, kPngEncoder, kRed);
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
    const COLORREF builtIn = BackgroundPixel(panel);
    // If the built-in background were already red, the checks below could not tell the picture
    // from it.
    ASSERT_NE(builtIn, kRed);
    panel.Choose(IDC_THEME_LIST, ItemOf(panel.Control(IDC_THEME_LIST), Theme::User));
    const HWND box = panel.Control(IDC_BACKGROUND_PATH);
    // The box is disabled until the custom theme is in use, and a disabled window cannot take the
    // focus that typing needs.
    ASSERT_TRUE(panel.PumpUntil([&] { return IsWindowEnabled(box) != FALSE; }));
    // The keys are posted, not sent, so that they pass through the message loop like real ones. A
    // sent message goes straight to the window and skips what the loop does with Enter and Tab.
    const auto key = [&](HWND window, UINT message, WPARAM code) {
        PostMessageW(window, message, code, 0);
        panel.Pump(std::chrono::milliseconds(0));
    };
    // Everything in the box selected, then replaced by the text a key at a time; by the Delete key when
    // the text is empty.
    const auto type = [&](const std::wstring& text) {
        SetFocus(box);
        SendMessageW(box, EM_SETSEL, 0, -1);
        // With no text the loop below sends nothing, so a Delete key has to clear the selection.
        if (text.empty()) key(box, WM_KEYDOWN, VK_DELETE);
        for (const wchar_t c : text)
            key(box, WM_CHAR, c);
    };
    type(picture);
    EXPECT_EQ(BackgroundPixel(panel), kRed);
    auto& config = panel.App().m_config;
    // Read once the picture is in use; none of the refused entries below may move it.
    const int number = config.Config_Theme;

    // Six rounds, each starting from the picture's path that the round before brought back.
    for (const WPARAM confirm : {VK_RETURN, VK_TAB})
        for (const std::wstring& typed : {folder.Path() + L"missing.png", folder.Path(), notes}) {
            SCOPED_TRACE(typed);
            type(typed);
            EXPECT_EQ(WindowText(box), typed) << "as typed, until it is confirmed";
            key(box, WM_KEYDOWN, confirm);
            EXPECT_EQ(WindowText(box), picture);
            EXPECT_EQ(BackgroundPixel(panel), kRed);
            EXPECT_EQ(config.Config_Theme, number);
        }
    // The last rounds confirm with Tab, so the focus has left the box by now.
    EXPECT_NE(GetFocus(), box) << "Tab goes on to the next control";

    type(L"");
    EXPECT_TRUE(panel.App().m_theme.m_user.images.background.empty());
    EXPECT_EQ(BackgroundPixel(panel), builtIn);
    // Confirming an empty box must leave it empty: no picture is a valid choice, unlike a path
    // that names none.
    key(box, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(WindowText(box), L"");

    ASSERT_TRUE(panel.Reopen());
    // The running number is not kept. After a restart the custom theme has its base number again,
    // and the counting starts anew.
    EXPECT_EQ(panel.App().m_config.Config_Theme, Theme::User);
    EXPECT_EQ(BackgroundPixel(panel), builtIn);
    panel.Exit();
    DeleteFileW(picture.c_str());
    DeleteFileW(notes.c_str());
}

TEST(ThemePage, TheCustomThemeIsThereAfterARestart) {
    const test::TempFolder folder;
    const std::wstring picture = folder.Path() + L"wall.png";
    test::Panel panel;
    ASSERT_TRUE(panel.Open());
    WriteImage(picture, kPngEncoder, kRed);
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
    panel.Choose(IDC_THEME_LIST, ItemOf(panel.Control(IDC_THEME_LIST), Theme::User));
    Item<CXColourPicker>(panel, IDC_TEXT_COLOUR).Pick(kRed);
    Item<CXColourPicker>(panel, IDC_SLIDER_COLOUR).Pick(kLightGreen);
    panel.Click(IDC_GRAPHICS_LIGHT);
    TypeBackground(panel, picture);

    ASSERT_TRUE(panel.Reopen());
    // The base number is stored, although the running number had moved on with the changes above.
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_Theme"), Theme::User);
    // Colours are stored as plain COLORREF numbers with red in the low byte: kRed is 0x281EC8,
    // that is 40, 30, 200 from the top.
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_TextColor"), static_cast<long>(kRed));
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_SliderColor"), static_cast<long>(kLightGreen));
    EXPECT_EQ(panel.Stored(Scope::User, Kind::Value, L"Config_Graphics"), static_cast<long>(kGraphicsLight));
    ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
    wchar_t shown[MAX_PATH] = {};
    GetWindowTextW(panel.Control(IDC_BACKGROUND_PATH), shown, MAX_PATH);
    EXPECT_EQ(std::wstring(shown), picture);
    EXPECT_EQ(panel.App().m_theme.m_active.values.textColor, kRed);
    EXPECT_TRUE(Item<CVekradio>(panel, IDC_GRAPHICS_LIGHT).m_checked);
    auto& picker = Item<CXColourPicker>(panel, IDC_TEXT_COLOUR);
    // The theme object has the colour as soon as the panel is open, but the picker takes it over
    // later, so this one is waited for.
    EXPECT_TRUE(panel.PumpUntil([&] { return picker.GetColour() == kRed; }));
    EXPECT_EQ(BackgroundPixel(panel), kRed);
    panel.Exit();
    DeleteFileW(picture.c_str());
}

// What the screen shows in a rectangle of it, row by row.
std::vector<COLORREF> ScreenPixels(const RECT& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // An empty or inverted rectangle gives no pixels, and no bitmap of such a size is attempted.
    if (width <= 0 || height <= 0) return {};
    const CClientDC screen(nullptr);
    CBitmap copy;
    copy.CreateCompatibleBitmap(screen.GetSafeHdc(), width, height);
    const CMemoryDC memory(screen.GetSafeHdc());
    {
        // The inner block ends the selection before GetDIBits, which requires that the bitmap is
        // not selected into a DC.
        const auto selected = memory.Select(copy);
        BitBlt(memory.GetSafeHdc(), 0, 0, width, height, screen.GetSafeHdc(), rect.left, rect.top, SRCCOPY);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the rows fill the vector without gaps.
    info.bmiHeader.biBitCount = 32;
    std::vector<COLORREF> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    GetDIBits(memory.GetSafeHdc(), copy.Get(), 0, static_cast<UINT>(height), pixels.data(), &info,
              DIB_RGB_COLORS);
    // The bitmap's pixels hold blue in the low byte.
    for (COLORREF& pixel : pixels)
        pixel = RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
    return pixels;
}

// How many pixels of each colour the screen shows over the control, right of the glyph of a check box
// or radio button.
std::map<COLORREF, int> LabelColours(HWND control) {
    // The glyph has colours of its own that would be counted as text. With a glyph 16 wide in a
    // control 100 wide, the 84 columns from 16 on are read; other controls are read whole.
    int left = 0;
    if (auto* button = dynamic_cast<CGlyphButton*>(CWnd::FromHandle(control)))
        left = button->m_checkedGlyph.GetWidth();
    RECT client{};
    GetClientRect(control, &client);
    POINT origin{left, 0};
    ClientToScreen(control, &origin);
    std::map<COLORREF, int> colours;
    for (const COLORREF pixel :
         ScreenPixels({origin.x, origin.y, origin.x + client.right - left, origin.y + client.bottom}))
        ++colours[pixel];
    return colours;
}

// In the light theme the text is black: what is disabled is drawn in a colour of its own, on both
// preference pages.
TEST(ThemePage, DisabledControlsInTheLightThemeLookDisabled) {
    test::Panel panel(L"laptop");
    panel.Store(Scope::User, Kind::Value, L"Config_Theme", Theme::Silver);
    ASSERT_TRUE(panel.Open());
    const COLORREF text = panel.App().m_theme.m_active.values.textColor;
    // The checks below look for exactly this colour, so the test stops here if the theme has
    // another one.
    ASSERT_EQ(text, RGB(0, 0, 0));
    struct Row {
        int page;
        UINT id;
    };
    const Row rows[] = {
        {PageIndex::Custom, IDC_GRAPHICS_DARK},      {PageIndex::Custom, IDC_GRAPHICS_LIGHT},
        {PageIndex::Custom, IDC_TEXT_COLOUR_TXT},    {PageIndex::Custom, IDC_SLIDER_COLOUR_TXT},
        {PageIndex::General, IDC_INTSPKR_JACKMUTES},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(panel.GoTo(NavTab::Preferences, row.page));
        const HWND control = panel.Control(row.id);
        // The page disables its controls some time after it is shown; drawing before that would
        // give the enabled look.
        ASSERT_TRUE(panel.PumpUntil([&] { return IsWindowEnabled(control) == FALSE; }));
        // Invalidates and paints at once, so the screen does not keep pixels from the enabled
        // state.
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        panel.Pump(std::chrono::milliseconds(0));
        const auto colours = LabelColours(control);
        // Both checks are needed: a blank or covered label has no text colour either, and only
        // finding the disabled colour proves that the text was drawn.
        EXPECT_FALSE(colours.contains(text)) << "drawn in the text colour";
        EXPECT_TRUE(colours.contains(DisabledColorOf(text))) << "drawn in the disabled colour";
    }
}

RECT WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The system's colour dialog over the panel: a thread timer notes where it showed and whether the panel
// took input meanwhile, then closes it.
HWND g_panelWindow = nullptr;
RECT g_colourDialog{};
bool g_panelEnabled = true;

// The timer belongs to the thread, not to a window, so the dialog's own message loop runs this
// callback while the test waits in the click. A timer callback gets no data of the caller's, hence
// the globals.
void CALLBACK CloseColourDialog(HWND, UINT, UINT_PTR, DWORD) {
    const HWND dialog = test::OwnedWindow(g_panelWindow);
    // The timer may fire before the dialog exists; the next tick, 20 ms later, tries again.
    if (!dialog) return;
    GetWindowRect(dialog, &g_colourDialog);
    g_panelEnabled = IsWindowEnabled(g_panelWindow) != FALSE;
    // Posted so that this callback returns before the dialog starts to close.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST(ThemePage, TheColourDialogsOpenWholeOnTheScreenOverThePanel) {
    // The screen without the taskbar; the dialog has to fit into this area, not just onto the
    // monitor.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const struct {
        const char* name;
        UINT picker;
        POINT panelAt;  // the panel's top-left corner; the centre of the work area when negative
    } cases[] = {
        {"Text Color, the panel where it opens", IDC_TEXT_COLOUR, {-1, -1}},
        {"Slider Color, the panel where it opens", IDC_SLIDER_COLOUR, {-1, -1}},
        {"Text Color, the panel partly past the bottom right",
         IDC_TEXT_COLOUR,
         {work.right - kMainWidth / 2, work.bottom - kMainHeight / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Panel panel;
        panel.Store(Scope::User, Kind::Value, L"Config_Theme", Theme::User);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
        g_panelWindow = panel.Sheet()->GetSafeHwnd();
        if (c.panelAt.x >= 0)
            SetWindowPos(g_panelWindow, nullptr, c.panelAt.x, c.panelAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Cleared for each case, so a rectangle from the case before cannot stand in for a dialog
        // that never opened.
        g_colourDialog = {};
        // Has to run before the click, which does not return until the dialog is closed.
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseColourDialog);
        panel.Click(c.picker);
        KillTimer(nullptr, timer);

        const RECT dialog = g_colourDialog, sheet = WindowRectOf(g_panelWindow);
        // An empty rectangle means that the callback never found the dialog. As it notes rectangle
        // and input state together, passing here also shows that g_panelEnabled belongs to this
        // case.
        ASSERT_FALSE(IsRectEmpty(&dialog));
        EXPECT_FALSE(g_panelEnabled);
        RECT onScreen{};
        IntersectRect(&onScreen, &dialog, &work);
        // The part inside the work area equals the dialog only if nothing of it sticks out.
        EXPECT_TRUE(EqualRect(&onScreen, &dialog));
        RECT overPanel{};
        EXPECT_TRUE(IntersectRect(&overPanel, &dialog, &sheet));
        // With the panel partly off the screen the dialog cannot be both centred on it and whole
        // on the screen, so that case asks for an overlap only.
        if (c.panelAt.x < 0) {
            // Centred: the sums of opposite edges agree, to a pixel of rounding.
            EXPECT_NEAR(dialog.left + dialog.right, sheet.left + sheet.right, 2);
            EXPECT_NEAR(dialog.top + dialog.bottom, sheet.top + sheet.bottom, 2);
        }
    }
}

// While the colour dialog is open, what the screen shows over the panel and where the dialog stands in
// it; then the dialog is closed.
std::vector<COLORREF> g_besideDialog;
RECT g_dialogInPanel{};

void CALLBACK NoteBesideColourDialog(HWND, UINT, UINT_PTR, DWORD) {
    const HWND dialog = test::OwnedWindow(g_panelWindow);
    if (!dialog) return;
    // Without RDW_INVALIDATE this paints only what is already waiting to be painted. Invalidating
    // here would redraw the whole page and hide damage that the dialog had caused.
    RedrawWindow(g_panelWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    g_besideDialog = ScreenPixels(WindowRectOf(g_panelWindow));
    const RECT panel = WindowRectOf(g_panelWindow);
    g_dialogInPanel = WindowRectOf(dialog);
    // From screen to panel coordinates, to match the rows and columns of the copied pixels: a
    // dialog at (300, 200) over a panel at (100, 50) becomes (200, 150).
    OffsetRect(&g_dialogInPanel, -panel.left, -panel.top);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

// The page behind the colour dialog keeps its frames and controls where the dialog leaves them
// uncovered, over a picture of the user's own and over the theme's own background alike.
TEST(ThemePage, ThePageStaysWholeBehindTheColourDialog) {
    const test::TempFolder folder;
    const std::wstring picture = folder.Path() + L"wall.bmp";
    // Written before the first panel opens, because the path is given to the panel as a stored
    // setting and not typed into the box.
    WriteImage(picture, {0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}},
               RGB(40, 0, 160));
    const struct {
        const char* name;
        UINT picker;
        bool withPicture;
    } cases[] = {
        {"Text Color over a picture", IDC_TEXT_COLOUR, true},
        {"Slider Color over a picture", IDC_SLIDER_COLOUR, true},
        {"Text Color over the theme's background", IDC_TEXT_COLOUR, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Panel panel;
        panel.Store(Scope::User, Kind::Value, L"Config_Theme", Theme::User);
        if (c.withPicture) panel.StoreText(Scope::User, Kind::Value, L"Config_Background", picture);
        ASSERT_TRUE(panel.Open());
        ASSERT_TRUE(panel.GoTo(NavTab::Preferences, PageIndex::Custom));
        g_panelWindow = panel.Sheet()->GetSafeHwnd();
        // Finishes the pending painting in the same way as the callback does, so the two copies
        // differ only by what the dialog changed.
        RedrawWindow(g_panelWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        panel.Pump(std::chrono::milliseconds(0));
        const std::vector<COLORREF> before = ScreenPixels(WindowRectOf(g_panelWindow));

        // Emptied so that the size check below fails if the callback never ran for this case.
        g_besideDialog.clear();
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, NoteBesideColourDialog);
        panel.Click(c.picker);
        KillTimer(nullptr, timer);

        // Equal sizes are also what lets one index serve both copies in the loop below.
        ASSERT_EQ(g_besideDialog.size(), before.size());
        const RECT sheet = WindowRectOf(g_panelWindow);
        // The page's frame in panel coordinates; the comparison is limited to it and leaves out
        // the rest of the window.
        RECT page = WindowRectOf(panel.Control(IDC_CUSTOM_FRAME));
        OffsetRect(&page, -sheet.left, -sheet.top);
        const LONG width = sheet.right - sheet.left;
        int changed = 0;
        for (LONG y = page.top; y < page.bottom; ++y)
            for (LONG x = page.left; x < page.right; ++x) {
                // Row times width plus column: with a width of 600, the point (10, 2) is at 1210.
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                // Points under the dialog are skipped. PtInRect leaves out the right and bottom
                // edges, just as a window rectangle does, so the first uncovered column and row
                // are compared.
                if (!PtInRect(&g_dialogInPanel, {x, y}) && g_besideDialog[i] != before[i]) ++changed;
            }
        EXPECT_EQ(changed, 0);
    }
    DeleteFileW(picture.c_str());
}

}  // namespace
}  // namespace zelk
