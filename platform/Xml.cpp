#include "platform/Xml.h"

#include <msxml2.h>

#include <utility>

namespace zelk {

namespace {

constexpr wchar_t kParserProgId[] = L"Msxml2.DOMDocument.6.0";
constexpr std::wstring_view kDocumentType = L"<!DOCTYPE";
constexpr wchar_t kByteOrderMark = 0xFEFF;
// The system's import library does not carry this interface's id.
constexpr GUID kIidDomDocument2 = {
    0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

template <class T>
ComPtr<T> Query(IUnknown* from, const IID& iid) {
    ComPtr<T> result;
    if (from) from->QueryInterface(iid, result.PutVoid());
    return result;
}

// The element children of a node, in document order.
template <class Visit>
void ForEachChildElement(IXMLDOMNode* node, Visit visit) {
    ComPtr<IXMLDOMNodeList> list;
    long count = 0;
    if (!node || FAILED(node->get_childNodes(list.Put())) || !list || FAILED(list->get_length(&count)))
        return;
    for (long i = 0; i < count; ++i) {
        ComPtr<IXMLDOMNode> child;
        DOMNodeType type = NODE_INVALID;
        if (FAILED(list->get_item(i, child.Put())) || !child || FAILED(child->get_nodeType(&type))) continue;
        if (type == NODE_ELEMENT) visit(std::move(child));
    }
}

// Walks without recursion, so that the walk itself cannot be made to run out of stack.
bool NestsWithin(const ComPtr<IXMLDOMNode>& root, int maxDepth) {
    std::vector<std::pair<ComPtr<IXMLDOMNode>, int>> pending{{root, 1}};
    while (!pending.empty()) {
        const auto entry = std::move(pending.back());
        pending.pop_back();
        const int depth = entry.second;
        if (depth > maxDepth) return false;
        ForEachChildElement(entry.first.Get(), [&](ComPtr<IXMLDOMNode> child) {
            pending.emplace_back(std::move(child), depth + 1);
        });
    }
    return true;
}

ComPtr<IXMLDOMDocument2> NewParser() {
    CLSID clsid{};
    ComPtr<IXMLDOMDocument2> document;
    if (FAILED(CLSIDFromProgID(kParserProgId, &clsid))) return document;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIidDomDocument2, document.PutVoid())))
        return {};
    document->put_async(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);
    Variant prohibit;
    prohibit.Put()->vt = VT_BOOL;
    prohibit.Get()->boolVal = VARIANT_TRUE;
    const Bstr property = MakeBstr(L"ProhibitDTD");
    document->setProperty(property, *prohibit);  // a parser that does not know it is covered below
    return document;
}

}  // namespace

XmlElement::XmlElement() = default;
XmlElement::XmlElement(const XmlElement& other) = default;
XmlElement& XmlElement::operator=(const XmlElement& other) = default;
XmlElement::~XmlElement() = default;
XmlElement::XmlElement(ComPtr<IXMLDOMNode> node) : m_node(std::move(node)) {}

std::wstring XmlElement::Tag() const {
    Bstr name;
    if (m_node) m_node->get_nodeName(name.Put());
    return ToString(name);
}

std::wstring XmlElement::Text() const {
    Bstr text;
    if (m_node) m_node->get_text(text.Put());
    return ToString(text);
}

std::optional<std::wstring> XmlElement::Attribute(const wchar_t* name) const {
    const auto element = Query<IXMLDOMElement>(m_node.Get(), IID_IXMLDOMElement);
    if (!element || !name) return std::nullopt;
    const Bstr attribute = MakeBstr(name);
    Variant value;
    if (element->getAttribute(attribute, value.Put()) != S_OK || (*value).vt != VT_BSTR) return std::nullopt;
    return ToString((*value).bstrVal);
}

std::vector<XmlElement> XmlElement::Children(const wchar_t* name) const {
    std::vector<XmlElement> children;
    ForEachChildElement(m_node.Get(), [&](ComPtr<IXMLDOMNode> child) {
        XmlElement element(std::move(child));
        if (!name || element.Tag() == name) children.push_back(std::move(element));
    });
    return children;
}

std::optional<XmlDocument> XmlDocument::Parse(std::wstring_view text) {
    if (!text.empty() && text.front() == kByteOrderMark) text.remove_prefix(1);
    if (text.empty() || text.find(kDocumentType) != std::wstring_view::npos) return std::nullopt;

    const auto document = NewParser();
    if (!document) return std::nullopt;
    const Bstr source = MakeBstr(text);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (FAILED(document->loadXML(source, &loaded)) || loaded != VARIANT_TRUE) return std::nullopt;

    ComPtr<IXMLDOMDocumentType> type;
    if (SUCCEEDED(document->get_doctype(type.Put())) && type) return std::nullopt;
    ComPtr<IXMLDOMElement> root;
    if (FAILED(document->get_documentElement(root.Put())) || !root) return std::nullopt;
    auto node = Query<IXMLDOMNode>(root.Get(), IID_IXMLDOMNode);
    if (!node || !NestsWithin(node, kMaxDepth)) return std::nullopt;
    return XmlDocument(XmlElement(std::move(node)));
}

}  // namespace zelk
