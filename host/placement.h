// One placement of a gauge: its own deep copy of the gauge's header, element
// tree and mouse-area list, made from the module's template before install.
// Calibration tables (whose angles the host fills once), failure lists,
// texts and callbacks stay the module's, shared by every copy. Each copied element points at this
// copy's header; each string gets its own text buffer of character count + 1 characters.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frame/gauge_header.h"
#include "host/element_kinds.h"
#include "host/element_view.h"

namespace host {

class ModuleHost;

// What the bench keeps per element between cycles, beside the record.
struct ElementState {
  Element* element = nullptr;  // the copy, in chain order

  // The values shown last, which a frozen element keeps showing.
  bool has_shown = false;
  std::array<double, 3> shown{};
  std::string shown_text;
};

class Placement {
 public:
  // Copies `gauge` (checking every record on the way); `parameters` may be
  // null, which the placement passes on as null. `module` is the loaded
  // module `gauge` belongs to (null for a gauge of no module, in tests).
  // Throws EngineError on a malformed record.
  Placement(std::string id, const GaugeHeader& gauge, const char* parameters,
            ModuleHost* module = nullptr);
  Placement(const Placement&) = delete;
  Placement& operator=(const Placement&) = delete;

  const std::string& Id() const { return id_; }
  const std::string& GaugeName() const { return gauge_name_; }
  const GaugeHeader& Template() const { return *template_; }
  // The module whose gauge this is: its services, resources and pictures
  // serve this placement.
  ModuleHost* Module() const { return module_; }
  GaugeHeader* Header() { return &header_; }
  const GaugeHeader* Header() const { return &header_; }

  // Chain order: each element, then its children; index 0 is the root.
  std::span<ElementState> States() { return states_; }
  std::span<const ElementState> States() const { return states_; }

  // The copy's mouse list and its length including AREA_END (0: no list).
  const MouseArea* MouseList() const { return header_.mouse_areas; }
  size_t MouseCount() const { return mouse_count_; }

  // Walks and checks the copy again, as install may have rewritten it.
  void Recheck();

  PlacementView& View() { return view_; }
  const PlacementView& View() const { return view_; }

  // Lifecycle bookkeeping kept by the engine.
  bool installed = false;
  bool attached = false;
  bool unloaded = false;

 private:
  Element** CopyList(Element* const* list, Element* parent);
  Element* CopyElement(const Element* source, Element* parent);
  void IndexChain();
  void IndexList(Element* const* list);
  std::string Where() const;

  std::string id_;
  std::string gauge_name_;
  const GaugeHeader* template_;
  ModuleHost* module_;
  std::optional<std::string> parameters_;
  GaugeHeader header_{};

  std::vector<std::unique_ptr<AnyElementRecord>> records_;
  std::vector<std::unique_ptr<Element*[]>> lists_;
  std::vector<std::unique_ptr<char[]>> text_buffers_;
  std::vector<MouseArea> mouse_areas_;
  size_t mouse_count_ = 0;

  std::vector<ElementState> states_;
  PlacementView view_;
};

}  // namespace host
