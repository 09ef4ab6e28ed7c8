#pragma once
// The slice of pugixml the engine's property-list reader uses, for the browser
// build, where no pugixml is packaged for wasm. A small non-validating parser:
// elements (attributes skipped), text with the five named and the numeric
// character references, CDATA, comments, processing instructions and a DOCTYPE
// without an internal subset. Text that is only white space makes no node, as
// with pugixml's default options.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pugi {

enum xml_node_type { node_null, node_document, node_element, node_pcdata, node_cdata };

struct xml_node_struct {
    xml_node_type type = node_null;
    std::string name;   // elements
    std::string value;  // text
    std::vector<std::unique_ptr<xml_node_struct>> children;
};

class xml_node;

class xml_node_iterator {
public:
    xml_node_iterator(const xml_node_struct* parent, size_t at) : parent_(parent), at_(at) {}
    xml_node operator*() const;
    xml_node_iterator& operator++() {
        ++at_;
        return *this;
    }
    bool operator!=(const xml_node_iterator& o) const {
        return at_ != o.at_ || parent_ != o.parent_;
    }

private:
    const xml_node_struct* parent_;
    size_t at_;
};

class xml_object_range {
public:
    xml_object_range(xml_node_iterator b, xml_node_iterator e) : b_(b), e_(e) {}
    xml_node_iterator begin() const { return b_; }
    xml_node_iterator end() const { return e_; }

private:
    xml_node_iterator b_, e_;
};

class xml_node {
public:
    xml_node() = default;
    explicit xml_node(const xml_node_struct* n) : n_(n) {}
    explicit operator bool() const { return n_ != nullptr; }
    xml_node_type type() const { return n_ ? n_->type : node_null; }
    // "" for nodes without a name, as pugixml.
    const char* name() const { return n_ && n_->type == node_element ? n_->name.c_str() : ""; }
    // The first text or CDATA child's value, or "".
    const char* child_value() const;
    xml_object_range children() const;

private:
    const xml_node_struct* n_ = nullptr;
};

struct xml_parse_result {
    bool ok = false;
    const char* message = "no document";
    std::ptrdiff_t offset = 0;
    explicit operator bool() const { return ok; }
    const char* description() const { return message; }
};

class xml_document : public xml_node {
public:
    xml_document() : xml_node(&root_) { root_.type = node_document; }
    xml_document(const xml_document&) = delete;
    xml_document& operator=(const xml_document&) = delete;
    xml_parse_result load_buffer(const void* contents, size_t size);
    xml_node document_element() const;

private:
    xml_node_struct root_;
};

}  // namespace pugi
