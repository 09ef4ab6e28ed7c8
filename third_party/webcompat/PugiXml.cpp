/*
 * Parses an XML text into a tree of nodes and gives read access to its elements and character
 * data. load_buffer runs a Parser over the text; parseContent and parseElement call each other
 * down the nesting, moving one shared cursor forward and hanging nodes on their parents. The first
 * failure is recorded with its position and ends every level through false returns, after which
 * load_buffer drops the partial tree. Comments, processing instructions, the document type and
 * attributes leave no node. An xml_node only points into the tree, so it is usable only while the
 * document keeps that tree.
 */
#include "pugixml.hpp"

#include <cstring>

namespace pugi {

namespace {

// Hostile nesting is refused long before the stack is at risk.
constexpr int kMaxDepth = 256;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameChar(char c) {
    return !isSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '\0';
}

// Writes cp as one to four UTF-8 bytes, six bits to each continuation byte: 0x20AC becomes E2 82
// AC. readReference has already limited cp to 0x10FFFF, so four bytes are enough.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

class Parser {
public:
    Parser(const char* text, size_t size) : p_(text), begin_(text), end_(text + size) {}

    xml_parse_result run(xml_node_struct& document) {
        xml_parse_result r;
        if (parseContent(document, 0) && !error_) {
            if (!hasElement_) fail("no document element");
        }
        if (error_) {
            r.message = error_;
            r.offset = errorAt_ - begin_;
            return r;
        }
        r.ok = true;
        r.message = "No error";
        return r;
    }

private:
    // Keeps only the first error and its position, and returns false so that callers can write
    // "return fail(...)". The position is wherever p_ stands, so a caller that wants to point at
    // an earlier place must move p_ back first.
    bool fail(const char* why) {
        if (!error_) {
            error_ = why;
            errorAt_ = p_;
        }
        return false;
    }

    bool startsWith(const char* s) const {
        size_t n = std::strlen(s);
        // The length is compared first, so memcmp stays inside the text, which need not be
        // zero-terminated.
        return size_t(end_ - p_) >= n && std::memcmp(p_, s, n) == 0;
    }

    // Moves past `terminator`; false when it never comes.
    bool skipPast(const char* terminator) {
        size_t n = std::strlen(terminator);
        for (; size_t(end_ - p_) >= n; ++p_) {
            if (std::memcmp(p_, terminator, n) == 0) {
                p_ += n;
                return true;
            }
        }
        // With no match the cursor is left at the end, and that is the offset the caller's error
        // then reports.
        p_ = end_;
        return false;
    }

    bool readReference(std::string& out) {
        const char* start = p_;  // at '&'
        const char* semi = static_cast<const char*>(std::memchr(p_, ';', size_t(end_ - p_)));
        // The limit keeps a bare '&' from pairing with a ';' far along in the text. The longest
        // code point in plain hex, "&#x10FFFF;", has its ';' only 9 bytes on.
        if (!semi || semi - p_ > 12) return fail("error parsing character reference");
        std::string ref(p_ + 1, semi);
        p_ = semi + 1;
        if (ref == "lt")
            out += '<';
        else if (ref == "gt")
            out += '>';
        else if (ref == "amp")
            out += '&';
        else if (ref == "quot")
            out += '"';
        else if (ref == "apos")
            out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            // "&#x41;" is read in base 16 and "&#65;" in base 10; both give 65, the letter A.
            bool hex = ref[1] == 'x';
            const char* digits = ref.c_str() + (hex ? 2 : 1);
            if (!*digits) return p_ = start, fail("error parsing character reference");
            char* stop = nullptr;
            unsigned long cp = std::strtoul(digits, &stop, hex ? 16 : 10);
            // strtoul stops at the first character it can't use, so a non-zero *stop means the
            // digits were followed by something else, as in "&#12a;".
            if (*stop || cp == 0 || cp > 0x10FFFF) {
                p_ = start;
                return fail("error parsing character reference");
            }
            appendUtf8(out, cp);
        } else {
            p_ = start;
            return fail("error parsing character reference");
        }
        return true;
    }

    // Children of `parent` up to its end tag (or the end of the text at depth 0).
    bool parseContent(xml_node_struct& parent, int depth) {
        std::string text;
        // Turns the text gathered so far into one node. Text that is all white space is dropped at
        // any depth, while other text at depth 0 is an error.
        auto flushText = [&] {
            bool blank = true;
            for (char c : text) blank = blank && isSpace(c);
            if (!blank && depth > 0) {
                auto node = std::make_unique<xml_node_struct>();
                node->type = node_pcdata;
                node->value = text;
                parent.children.push_back(std::move(node));
            } else if (!blank) {
                return fail("text outside the document element");
            }
            text.clear();
            return true;
        };
        while (p_ < end_) {
            if (*p_ == '&') {
                if (!readReference(text)) return false;
                continue;
            }
            if (*p_ != '<') {
                text += *p_++;
                continue;
            }
            // Comments are handled before the flush, so text on both sides joins: "a<!-- x -->b"
            // gives a single node "ab".
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return fail("error parsing comment");
                continue;
            }
            // The text before this markup must become a node first, or the children would be out
            // of document order.
            if (!flushText()) return false;
            if (startsWith("<![CDATA[")) {
                if (depth == 0) return fail("CDATA outside the document element");
                p_ += 9;
                const char* start = p_;
                if (!skipPast("]]>")) return fail("error parsing CDATA section");
                auto node = std::make_unique<xml_node_struct>();
                node->type = node_cdata;
                // The cursor is already past "]]>", so the content ends three bytes back.
                node->value.assign(start, p_ - 3);
                parent.children.push_back(std::move(node));
                continue;
            }
            if (startsWith("<?")) {
                if (!skipPast("?>")) return fail("error parsing document declaration");
                continue;
            }
            if (startsWith("<!DOCTYPE")) {
                if (!skipPast(">")) return fail("error parsing document type declaration");
                continue;
            }
            if (startsWith("</")) {
                if (depth == 0) return fail("end tag without a start tag");
                p_ += 2;
                const char* name = p_;
                while (p_ < end_ && isNameChar(*p_)) ++p_;
                // At depth 1 and below, parent is the element whose start tag was read last and is
                // still open, so its name is the only one allowed here.
                if (std::string(name, p_) != parent.name) {
                    p_ = name;
                    return fail("start-end tags mismatch");
                }
                while (p_ < end_ && isSpace(*p_)) ++p_;
                if (p_ >= end_ || *p_ != '>') return fail("error parsing end element tag");
                ++p_;
                return true;
            }
            if (!parseElement(parent, depth)) return false;
        }
        if (!flushText()) return false;
        // Running out of text is the normal end only at depth 0; deeper down an element is still
        // open.
        if (depth > 0) return fail("end tag missing");
        return true;
    }

    bool parseElement(xml_node_struct& parent, int depth) {
        // Bounds the recursion. The document element is read at depth 0, so depths 0 to 255 are
        // accepted.
        if (depth >= kMaxDepth) return fail("nested too deeply");
        if (depth == 0 && hasElement_) return fail("more than one document element");
        ++p_;  // '<'
        const char* name = p_;
        while (p_ < end_ && isNameChar(*p_)) ++p_;
        if (p_ == name) return fail("error parsing start element tag");
        auto node = std::make_unique<xml_node_struct>();
        node->type = node_element;
        node->name.assign(name, p_);
        // Attributes are skipped, quoted values and all.
        for (;;) {
            if (p_ >= end_) return fail("error parsing start element tag");
            char c = *p_;
            // A quoted value is jumped over whole, so the '>' in <a b="x>y"> doesn't end the tag.
            if (c == '"' || c == '\'') {
                const char* close =
                    static_cast<const char*>(std::memchr(p_ + 1, c, size_t(end_ - p_ - 1)));
                if (!close) return fail("error parsing attribute");
                p_ = close + 1;
            } else if (c == '/') {
                if (p_ + 1 >= end_ || p_[1] != '>') return fail("error parsing start element tag");
                p_ += 2;
                if (depth == 0) hasElement_ = true;
                parent.children.push_back(std::move(node));
                return true;
            } else if (c == '>') {
                ++p_;
                break;
            } else if (c == '<') {
                return fail("error parsing start element tag");
            } else {
                ++p_;
            }
        }
        if (depth == 0) hasElement_ = true;
        // The node lives on the heap, so this pointer stays good after ownership moves to the
        // parent and when the parent's vector grows.
        xml_node_struct* kept = node.get();
        parent.children.push_back(std::move(node));
        return parseContent(*kept, depth + 1);
    }

    const char* p_;
    const char* begin_;
    const char* end_;
    const char* error_ = nullptr;
    const char* errorAt_ = nullptr;
    bool hasElement_ = false;
};

}  // namespace

xml_node xml_node_iterator::operator*() const {
    return xml_node(parent_->children[at_].get());
}

// Gives the first text or CDATA child directly under the node, without joining later ones. The
// pointer belongs to that child; a null node or one without such a child gives "".
const char* xml_node::child_value() const {
    if (!n_) return "";
    for (const auto& c : n_->children)
        if (c->type == node_pcdata || c->type == node_cdata) return c->value.c_str();
    return "";
}

xml_object_range xml_node::children() const {
    if (!n_) return {xml_node_iterator(nullptr, 0), xml_node_iterator(nullptr, 0)};
    return {xml_node_iterator(n_, 0), xml_node_iterator(n_, n_->children.size())};
}

xml_parse_result xml_document::load_buffer(const void* contents, size_t size) {
    // The old tree goes before anything else, even when contents is null, so nodes taken from an
    // earlier load must not be used after this call.
    root_.children.clear();
    if (!contents) return {};
    Parser parser(static_cast<const char*>(contents), size);
    xml_parse_result r = parser.run(root_);
    if (!r) root_.children.clear();
    return r;
}

xml_node xml_document::document_element() const {
    for (const auto& c : root_.children)
        if (c->type == node_element) return xml_node(c.get());
    return xml_node();
}

}  // namespace pugi
