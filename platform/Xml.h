// A small DOM-style reader for XML texts, on the platform's XML parser. It reads what a settings
// file needs: elements, their tag names, texts and attributes. A document type declaration is
// refused, since it could pull in entities, and so is a document nested deeper than a settings file
// ever is.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Com.h"

struct IXMLDOMNode;

namespace zelk {

class XmlElement {
  public:
    XmlElement();
    XmlElement(const XmlElement& other);
    XmlElement& operator=(const XmlElement& other);
    ~XmlElement();

    std::wstring Tag() const;
    // The text of the element and all that it contains.
    std::wstring Text() const;
    // Empty when the attribute is missing.
    std::optional<std::wstring> Attribute(const wchar_t* name) const;
    // The child elements in document order; with a name, only those whose tag is that name exactly.
    std::vector<XmlElement> Children(const wchar_t* name = nullptr) const;

  private:
    friend class XmlDocument;
    explicit XmlElement(ComPtr<IXMLDOMNode> node);
    ComPtr<IXMLDOMNode> m_node;
};

class XmlDocument {
  public:
    // The deepest nesting of elements that Parse accepts.
    static constexpr int kMaxDepth = 32;

    // Empty when the text is not well-formed XML, holds a document type declaration, is nested
    // deeper than kMaxDepth, or has no root element. A leading byte-order mark is ignored.
    static std::optional<XmlDocument> Parse(std::wstring_view text);

    XmlElement Root() const { return m_root; }

  private:
    explicit XmlDocument(const XmlElement& root) : m_root(root) {}
    XmlElement m_root;
};

}  // namespace zelk
