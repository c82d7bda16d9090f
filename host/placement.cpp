/*
 * Gives a placement its own writable copy of a gauge's element tree and mouse list, then flattens
 * the tree into per-element states. CopyList and CopyElement call each other down the template;
 * unique_ptrs own the copies, so raw pointers to them hold while the vectors grow. IndexChain must
 * run after the copying, since it walks what the copied header points at. Recheck repeats that
 * walk later and carries the old states over.
 */
#include "host/placement.h"

#include <cstring>

#include "host/engine_error.h"
#include "host/record_checks.h"

namespace host {
namespace {

// Length of a null-terminated list, bounded.
size_t ListLength(Element* const* list, const std::string& where) {
  // A null at index kMaxChildrenPerList still counts, so a list of exactly that many elements
  // passes.
  for (size_t i = 0; i <= kMaxChildrenPerList; ++i) {
    if (list[i] == nullptr) return i;
  }
  throw EngineError(where + ": element list has no null within " +
                    std::to_string(kMaxChildrenPerList) + " entries");
}

}  // namespace

Placement::Placement(std::string id, const GaugeHeader& gauge, const char* parameters,
                     ModuleHost* module)
    : id_(std::move(id)),
      gauge_name_(gauge.name ? gauge.name : ""),
      template_(&gauge),
      module_(module) {
  if (parameters) parameters_ = parameters;

  // This also copies the template's pointers; the lines below replace the ones that must be the
  // placement's own.
  header_ = gauge;
  header_.user_word = 0;
  header_.parameters = parameters_ ? parameters_->c_str() : nullptr;
  header_.elements = gauge.elements ? CopyList(gauge.elements, nullptr) : nullptr;

  mouse_count_ = CheckMouseList(gauge.mouse_areas, Where());
  if (mouse_count_ > 0) {
    // The count includes the closing AREA_END, so the copy stays terminated.
    mouse_areas_.assign(gauge.mouse_areas, gauge.mouse_areas + mouse_count_);
    header_.mouse_areas = mouse_areas_.data();
  } else {
    header_.mouse_areas = nullptr;
  }
  IndexChain();
}

std::string Placement::Where() const {
  return "gauge '" + gauge_name_ + "' (placement '" + id_ + "')";
}

Element** Placement::CopyList(Element* const* list, Element* parent) {
  const size_t length = ListLength(list, Where());
  auto copy = std::make_unique<Element*[]>(length + 1);
  for (size_t i = 0; i < length; ++i) copy[i] = CopyElement(list[i], parent);
  copy[length] = nullptr;
  lists_.push_back(std::move(copy));
  return lists_.back().get();
}

Element* Placement::CopyElement(const Element* source, Element* parent) {
  const std::string where = Where() + ": element " + std::to_string(records_.size());
  // Counting copies bounds a chain that loops back on itself.
  if (records_.size() >= kMaxElementsPerGauge)
    throw EngineError(where + ": more than " + std::to_string(kMaxElementsPerGauge) +
                      " elements (does the chain loop?)");
  CheckElement(source, where);

  auto record = std::make_unique<AnyElementRecord>();
  // The record has room for any kind, while the source may be shorter: only its kind's size is
  // read, and the rest stays zero.
  std::memset(static_cast<void*>(record.get()), 0, sizeof(AnyElementRecord));
  std::memcpy(static_cast<void*>(record.get()), source, KindRecordSize(source->kind));
  Element* element = &record->header;
  // Stored before the children are copied, so records_.size() numbers elements parent first, as
  // IndexList does.
  records_.push_back(std::move(record));

  element->gauge = &header_;
  element->previous = parent;
  if (element->kind == ElementKind::String) {
    auto& string = KindOf<StringElement>(element);
    // As large as any count the record checks let through: an install that
    // raises the count of its copy cannot take the text past its buffer.
    auto buffer = std::make_unique<char[]>(static_cast<size_t>(kMaxStringCharacters) + 1);
    // make_unique zeroes the buffer, so the copy starts with empty text, not the template's.
    string.text = buffer.get();
    text_buffers_.push_back(std::move(buffer));
  }
  if (source->children) element->children = CopyList(source->children, element);
  return element;
}

void Placement::IndexChain() {
  states_.clear();
  if (header_.elements) IndexList(header_.elements);
}

void Placement::IndexList(Element* const* list) {
  const size_t length = ListLength(list, Where());
  for (size_t i = 0; i < length; ++i) {
    Element* element = list[i];
    const std::string where = Where() + ": element " + std::to_string(states_.size());
    if (states_.size() >= kMaxElementsPerGauge)
      throw EngineError(where + ": more than " + std::to_string(kMaxElementsPerGauge) +
                        " elements (does the chain loop?)");
    CheckElement(element, where);
    if (element->kind == ElementKind::String && KindOf<StringElement>(element).text == nullptr)
      throw EngineError(where + ": string has no text buffer");
    ElementState state;
    state.element = element;
    // Added before the descent, which gives chain order: a root with children B and C, where B
    // holds D, is indexed root 0, B 1, D 2, C 3.
    states_.push_back(std::move(state));
    if (element->children) IndexList(element->children);
  }
}

void Placement::Recheck() {
  // Keep the per-element state of elements that are still in the chain.
  std::vector<ElementState> previous = std::move(states_);
  IndexChain();
  for (ElementState& state : states_) {
    for (ElementState& old : previous) {
      // Elements are matched by address, so one that install put in newly starts with a fresh
      // state.
      if (old.element == state.element) {
        state = std::move(old);
        break;
      }
    }
  }
  // Read from the header, not mouse_areas_, because install may have pointed it to another list.
  const MouseArea* list = header_.mouse_areas;
  mouse_count_ = CheckMouseList(list, Where());
}

}  // namespace host
