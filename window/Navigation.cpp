// The navigation: section tabs, the tree of devices and pages, and which pages are shown.
#include "window/MainSheet.h"

#include <algorithm>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Speakers.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

// Item data of the Preferences roots.
constexpr LPARAM kSettingsRoot = 0;
// The values match the roots' positions in m_roots. OnSelchanged copies a root's data into
// m_currentEndpoint, and in Preferences SaveNavDevice stores that as Config_NavPref, which
// BuildNavTree uses as an index into m_roots.
constexpr LPARAM kMiniPanelRoot = 1;

constexpr int kNoLeaf = -1;

// The leaves of an output, in this order: settings, set-up, the equalizer that the endpoint has (the
// spectrum one before the plain one), and the surround page when the endpoint has its feature.
struct DeviceLeaves {
    // The three page members hold PageIndex values. They become the item data of the leaves, which
    // OnSelchanged hands to ShowTreePage.
    int settings;
    int setup;  // kNoLeaf for none
    int dolby;
    Feature dolbyFeature;
};

constexpr DeviceLeaves kSpeakerLeaves{PageIndex::SpeakerSettings, PageIndex::SpeakerSetup,
                                      PageIndex::SpeakerDolby, Feature::Dolby};
constexpr DeviceLeaves kHeadphoneLeaves{PageIndex::HeadphoneSettings, PageIndex::HeadphoneSetup,
                                        PageIndex::HeadphoneDolby, Feature::Dolby};
// A digital output has no set-up leaf, and its surround leaf depends on Feature::DDL instead of
// Feature::Dolby.
constexpr DeviceLeaves kDigitalOutLeaves{PageIndex::SpdifOut, kNoLeaf, PageIndex::SpdifOutDolby,
                                         Feature::DDL};

// The pages of a speaker output and their counterparts for headphones.
struct OutputPages {
    int speakers;
    int headphones;
};
// Searched in both directions by CounterpartPage, so a page may stand in one pair only.
constexpr OutputPages kOutputPages[] = {
    {PageIndex::SpeakerSettings, PageIndex::HeadphoneSettings},
    {PageIndex::SpeakerSetup, PageIndex::HeadphoneSetup},
    {PageIndex::SpeakerDolby, PageIndex::HeadphoneDolby},
};

// Entry n names the panel in slot n of m_miniPanels, whose page is PageIndex::MiniPanel1 + n; the
// three must stay in step.
constexpr const wchar_t* kMiniPanelTexts[kMiniPanelCount] = {
    L"IDS_PREFMINIPANEL1_BOX", L"IDS_PREFMINIPANEL2_BOX", L"IDS_PREFMINIPANEL3_BOX",
    L"IDS_PREFMINIPANEL4_BOX", L"IDS_PREFMINIPANEL5_BOX"};

}  // namespace

// SpeakerSettings (4) gives HeadphoneSettings (8) and 8 gives 4 again. A page outside the table,
// such as Equalizer (10), gives kNoPage, because both kinds of output share it.
int CounterpartPage(int page) {
    for (const OutputPages& pair : kOutputPages) {
        if (page == pair.speakers) return pair.headphones;
        if (page == pair.headphones) return pair.speakers;
    }
    return kNoPage;
}

bool IsHeadphonePage(int page) {
    return std::ranges::any_of(kOutputPages,
                               [page](const OutputPages& pair) { return page == pair.headphones; });
}

// The meaning of the data depends on the level: a device root carries its endpoint handle, a
// Preferences root its index, and a leaf its page index. TVI_LAST keeps the rows in the order of
// the calls, so the first leaf added is the one that opens by default.
HTREEITEM CMainSheet::AddTreeItem(HTREEITEM parent, const std::wstring& text, LPARAM data) {
    const HTREEITEM item = m_tree.InsertItem(text, parent, TVI_LAST);
    m_tree.SetItemData(item, data);
    return item;
}

// Just the two analogue output types can be turned into headphones; other types are returned as
// read. A redirected device settles it without asking for the speaker configuration, and the two
// jack masks are filled in but not used here.
DWORD CMainSheet::EffectiveEndpointType(DWORD handle) const {
    // A type that cannot be read is none of those named below.
    DWORD type = m_pApp->GetEndpointKind(handle).value_or(0);
    if (type != device::LineOut && type != device::Speaker) return type;
    DWORD plugged = 0, present = 0;
    if (m_pApp->HasSlavedDevice(handle) ||
        m_pApp->GetHWSpeakerConfig(handle, plugged, present) == SpeakerConfig::Headphones)
        type = device::Headphone;
    return type;
}

// The choice of leaves follows the effective type, so a speaker endpoint that now carries
// headphones gets the headphone pages. BuildNavTree later finds the remembered page by comparing
// it with the data set here.
void CMainSheet::AddDeviceSubItems(HTREEITEM root, DWORD handle) {
    const std::wstring settings = LocalizeCString(L"IDS_SETTINGS"),
                       setup = LocalizeCString(L"IDS_TITLE_EPPCONFIG"),
                       equalizer = LocalizeCString(L"IDS_EQUALIZATION"),
                       dolby = LocalizeCString(L"IDS_DOLBY_BOX"),
                       enhancements = LocalizeCString(L"IDS_ENHANCEMENTS"),
                       beamForming = LocalizeCString(L"IDS_BEAM_FORMING");
    if (!m_pApp->HasDevices()) return;
    const DWORD type = EffectiveEndpointType(handle);
    const auto has = [&](Feature feature) { return m_pApp->HasEndpointFeature(handle, feature) != 0; };

    // For a speaker with the plain equalizer and Dolby the leaves are pages 4, 3, 10 and 5, in
    // that order.
    const auto addOutput = [&](const DeviceLeaves& leaves) {
        AddTreeItem(root, settings, leaves.settings);
        if (leaves.setup != kNoLeaf) AddTreeItem(root, setup, leaves.setup);
        if (has(Feature::EQFFT))
            AddTreeItem(root, equalizer, PageIndex::EqualizerFFT);
        else if (has(Feature::EQ))
            AddTreeItem(root, equalizer, PageIndex::Equalizer);
        if (has(leaves.dolbyFeature)) AddTreeItem(root, dolby, leaves.dolby);
    };
    switch (type) {
        case device::LineOut:
        case device::Speaker:
            return addOutput(kSpeakerLeaves);
        case device::Headphone:
            return addOutput(kHeadphoneLeaves);
        case device::SpdifOut:
        case device::DigitalOut:
            return addOutput(kDigitalOutLeaves);
        case device::LineIn:
        case device::Aux:
            AddTreeItem(root, settings, PageIndex::LineIn);
            return;
        case device::Mic:
            AddTreeItem(root, settings, PageIndex::Microphone);
            if (has(Feature::Noise)) AddTreeItem(root, enhancements, PageIndex::MicEnhancements);
            if (has(Feature::Andrea)) AddTreeItem(root, beamForming, PageIndex::BeamForming);
            return;
        case device::SpdifIn:
        case device::DigitalIn:
            AddTreeItem(root, settings, PageIndex::SpdifIn);
            return;
        // An endpoint of another type still gets one leaf. OnSelchanged treats a row without
        // children as a leaf and would take the endpoint handle for a page index.
        default:
            AddTreeItem(root, settings,
                        m_section == NavTab::Playback ? PageIndex::SpdifIn : PageIndex::LineIn);
            return;
    }
}

void CMainSheet::AddPreferenceSubItems(HTREEITEM root, int index) {
    if (index == kSettingsRoot) {
        AddTreeItem(root, LocalizeCString(L"IDS_CUSTOM"), PageIndex::Custom);
        AddTreeItem(root, LocalizeCString(L"IDS_GENERAL"), PageIndex::General);
        return;
    }
    // Empty slots are skipped without renumbering: with slots 0 and 2 filled the leaves are pages
    // 21 and 23. The size test comes first because the list may be shorter than kMiniPanelCount.
    for (int n = 0; n < kMiniPanelCount; ++n)
        if (static_cast<size_t>(n) < m_pApp->m_miniPanels.size() &&
            !m_pApp->m_miniPanels[static_cast<size_t>(n)].empty())
            AddTreeItem(root, LocalizeCString(kMiniPanelTexts[n]), PageIndex::MiniPanel1 + n);
}

// Rebuilds the whole tree for m_section and then restores the remembered device and page. The
// selections made here run OnSelchanged before SelectItem returns, so the roots, their count and
// their leaves must be in place before the first one.
void CMainSheet::BuildNavTree() {
    const std::wstring settingsText = LocalizeCString(L"IDS_SETTINGS");
    const std::wstring miniPanelsText = LocalizeCString(L"IDS_MINIPANELS");
    size_t pathLength = 0;
    for (const auto& path : m_pApp->m_miniPanels)
        pathLength += path.size();

    // Zeroed before the items go: deleting them can send selection changes, and OnSelchanged
    // ignores those while the count is 0. Otherwise it would act on rows that are being removed.
    m_rootCount = 0;
    m_tree.DeleteAllItems();
    auto& config = m_pApp->m_config;
    HTREEITEM chosen = nullptr;

    if (m_section == NavTab::Preferences) {
        m_roots[m_rootCount++] = AddTreeItem(TVI_ROOT, settingsText, kSettingsRoot);
        AddPreferenceSubItems(m_roots[0], kSettingsRoot);
        // With no panel path at all the second root is left out, so m_rootCount is 1 or 2 here.
        if (pathLength > 0) {
            m_roots[m_rootCount++] = AddTreeItem(TVI_ROOT, miniPanelsText, kMiniPanelRoot);
            AddPreferenceSubItems(m_roots[1], kMiniPanelRoot);
        }
        // The cast turns a negative value into a huge one, so one test covers both ends. A stored
        // 1 with a single root becomes 0, and -1 becomes the last root.
        if (static_cast<UINT>(config.Config_NavPref) >= m_rootCount)
            config.Config_NavPref = static_cast<int>(m_rootCount) - 1;
        chosen = m_roots[static_cast<size_t>(config.Config_NavPref)];
        m_tree.SelectItem(chosen);
    } else {
        const DWORD flow =
            m_section == NavTab::Playback ? driver::DataFlow::Render : driver::DataFlow::Capture;
        const DWORD remembered = static_cast<DWORD>(m_section == NavTab::Playback ? config.Config_NavPlayback
                                                                                  : config.Config_NavRecord);
        int defaultRoot = -1, rememberedRoot = -1;
        if (m_pApp->HasDevices() && m_pApp->m_endpointCount > 0) {
            const std::optional<DWORD> defaultEndpoint = m_pApp->GetDefaultEndpoint(flow);
            // The second condition keeps the roots within m_roots.
            for (int i = 0; i < m_pApp->m_endpointCount && m_rootCount < m_roots.size(); ++i) {
                const DWORD handle = m_pApp->m_endpoints[static_cast<size_t>(i)];
                // An endpoint whose direction cannot be read belongs to neither tab.
                if (m_pApp->GetEndpointFlow(handle) != flow) continue;
                const HTREEITEM root =
                    AddTreeItem(TVI_ROOT, m_pApp->GetEndpointName(handle), static_cast<LPARAM>(handle));
                AddDeviceSubItems(root, handle);
                // The count is still the index that this root is about to get. Without a default
                // endpoint the optional is empty and equals no handle.
                if (handle == defaultEndpoint) defaultRoot = static_cast<int>(m_rootCount);
                if (handle == remembered) rememberedRoot = static_cast<int>(m_rootCount);
                m_roots[m_rootCount++] = root;
            }
        }
        if (m_rootCount > 0) {
            // The remembered device wins, then the system's default, then the first root of this
            // direction.
            const int index = rememberedRoot >= 0 ? rememberedRoot : defaultRoot >= 0 ? defaultRoot : 0;
            chosen = m_roots[static_cast<size_t>(index)];
            // OnSelchanged makes this the current endpoint, expands it and moves on to its first
            // leaf; the remembered leaf is selected further down.
            m_tree.SelectItem(chosen);
        }
    }
    // A section without a device shows none of the tree's pages: they all belong to some device.
    if (!chosen) return ShowTreePage(kNoLeaf);

    const int rememberedPage = m_section == NavTab::Playback ? config.Config_NavSubPlayback
                               : m_section == NavTab::Record ? config.Config_NavSubRecord
                                                             : config.Config_NavSubPref;
    // The remembered page, else its counterpart when the device has become the other kind of output.
    const HTREEITEM first = m_tree.GetChildItem(chosen);
    HTREEITEM leaf = nullptr;
    // The exact page is tried first. If 8 (HeadphoneSettings) is remembered and the device now has
    // speaker leaves, no child matches 8, and the second pass finds 4 (SpeakerSettings). A kNoPage
    // value skips its pass.
    for (const int page : {rememberedPage, CounterpartPage(rememberedPage)})
        for (HTREEITEM child = first; child && !leaf && page != kNoPage;
             child = m_tree.GetNextSiblingItem(child))
            if (m_tree.GetItemData(child) == page) leaf = child;
    // A remembered page that this device doesn't offer falls back to its first leaf.
    if (!leaf) leaf = first;
    if (leaf) m_tree.SelectItem(leaf);
    m_tree.Invalidate(true);
}

// Keeps the current endpoint, the expanded group and the shown page in step with the selected row.
// It can re-enter itself, since selecting a device's first leaf from here sends another selection
// change.
LRESULT CMainSheet::OnSelchanged(NMHDR& header) {
    const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
    const HTREEITEM item = change.itemNew.hItem;
    DebugLog(L" OnSelchanged item = 0x%04x  action = %d  %s\n",
             static_cast<unsigned>(reinterpret_cast<UINT_PTR>(item)), change.action,
             m_tree.GetItemText(item).c_str());
    if (m_rootCount == 0) return 0;

    const HTREEITEM first = m_tree.GetChildItem(item);
    const HTREEITEM root = IsRoot(item) ? item : m_tree.GetParentItem(item);
    // Kept for the last branch: when the keys move from a leaf up to its own device row, the
    // endpoint is unchanged and the page already shown stays.
    const DWORD before = m_pApp->m_currentEndpoint;
    if (IsRoot(root)) {
        m_pApp->m_currentEndpoint = static_cast<DWORD>(m_tree.GetItemData(root));
        m_tree.Expand(root, TVE_EXPAND);
        // One group is open at a time; the others collapse once the selection has left them.
        for (UINT i = 0; i < m_rootCount; ++i)
            if (m_roots[i] != root) m_tree.Expand(m_roots[i], TVE_COLLAPSE);
    }
    if (!first) {
        ShowTreePage(static_cast<int>(m_tree.GetItemData(item)));
    } else if (change.action != TVC_BYKEYBOARD) {
        // A click on a device opens its first page.
        m_tree.SelectItem(first);
    } else if (m_pApp->m_currentEndpoint != before) {
        // The keys stop on the device's own row, which shows the device's first page.
        ShowTreePage(static_cast<int>(m_tree.GetItemData(first)));
    }
    return 0;
}

// Searches just the first m_rootCount entries, as later ones can hold handles from an earlier,
// longer tree. A null item, such as the parent of a top-level row, is no root.
bool CMainSheet::IsRoot(HTREEITEM item) const {
    return item &&
           std::find(m_roots.begin(), m_roots.begin() + m_rootCount, item) != m_roots.begin() + m_rootCount;
}

// An index that matches no tree page, such as -1, deactivates them all.
void CMainSheet::ShowTreePage(int page) {
    for (int index = 0; index < kPageCount; ++index)
        if (m_pages[static_cast<size_t>(index)].kind == PageKind::Tree) ActivatePage(index, index == page);
    UpdatePageVisibility();
}

// Levels pages and the port map follow the section alone. Tree pages keep the state that
// ShowTreePage gave them, so this can be called again without changing the chosen page.
void CMainSheet::UpdatePageVisibility() {
    if (m_tree.GetSafeHwnd()) m_tree.ShowWindow(SW_SHOW);
    for (int index = 0; index < kPageCount; ++index) {
        switch (m_pages[static_cast<size_t>(index)].kind) {
            case PageKind::Levels:
                ActivatePage(index, (index == PageIndex::PlaybackLevels && m_section == NavTab::Playback) ||
                                        (index == PageIndex::RecordLevels && m_section == NavTab::Record));
                break;
            case PageKind::PortMap:
                ActivatePage(index, m_section != NavTab::Preferences);
                break;
            default:
                break;
        }
    }
    for (const auto& entry : m_pages) {
        if (!entry.page || !entry.page->GetSafeHwnd()) continue;
        // Drop-down lists are closed while their page is still visible, just before it is hidden.
        if (!entry.active && entry.page->IsWindowVisible()) CloseOpenLists(entry.page->GetSafeHwnd());
        entry.page->ShowWindow(entry.active ? SW_SHOW : SW_HIDE);
    }
}

// Both saves must come before m_section changes, because they pick the setting to write by it.
// BuildNavTree then reads the new section's settings.
void CMainSheet::SwitchSection(NavTab section) {
    SaveNavDevice();
    SaveNavPage();
    m_section = section;
    for (int tab = 0; tab < kTabCount; ++tab)
        SetTabButtonImage(tab, tab == static_cast<int>(section));
    BuildNavTree();
    UpdatePageVisibility();
    m_pApp->m_config.Config_NavTop = static_cast<int>(section);
}

// In Preferences m_currentEndpoint holds the root's index rather than a handle, which is what
// Config_NavPref expects.
void CMainSheet::SaveNavDevice() {
    auto& config = m_pApp->m_config;
    const int current = static_cast<int>(m_pApp->m_currentEndpoint);
    (m_section == NavTab::Playback ? config.Config_NavPlayback
     : m_section == NavTab::Record ? config.Config_NavRecord
                                   : config.Config_NavPref) = current;
}

// Without a tree window or a selection the stored page is left as it was.
void CMainSheet::SaveNavPage() {
    if (!m_tree.GetSafeHwnd()) return;
    const HTREEITEM selected = m_tree.GetSelectedItem();
    if (!selected) return;
    // On a device's own row the page that it shows is the one to come back to.
    int page = static_cast<int>(m_tree.GetItemData(selected));
    // A row with children carries a handle or root index, not a page, so the active tree page
    // replaces it.
    if (m_tree.GetChildItem(selected))
        for (int index = 0; index < kPageCount; ++index)
            if (const auto& entry = m_pages[static_cast<size_t>(index)];
                entry.kind == PageKind::Tree && entry.active)
                page = index;
    auto& config = m_pApp->m_config;
    (m_section == NavTab::Playback ? config.Config_NavSubPlayback
     : m_section == NavTab::Record ? config.Config_NavSubRecord
                                   : config.Config_NavSubPref) = page;
}

void CMainSheet::ShowRememberedDevice() {
    BuildNavTree();
    UpdatePageVisibility();
}

}  // namespace zelk
