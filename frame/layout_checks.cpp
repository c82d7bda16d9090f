// Record layouts the host relies on, checked for both pointer widths.
#include <cstddef>
#include <cstdint>

#include "frame/element.h"
#include "frame/gauge_header.h"
#include "frame/linkage.h"
#include "frame/mouse_area.h"

// Fixes record sizes and field offsets at compile time, so a reordered, resized or inserted field
// stops the build instead of making the host read the wrong bytes. Nothing here runs or produces
// data. UINTPTR_MAX selects one set of numbers per build, so a layout change has to be worked out
// for both pointer widths. The checks ahead of that choice hold for either width. Sizes catch
// growth and tail padding, while offsets catch fields that trade places without changing the
// total.
static_assert(sizeof(FailureRecord) == 12);
static_assert(sizeof(CalibrationPoint) == 24);
static_assert(sizeof(VariableValue) == 8);

#if UINTPTR_MAX == 0xffffffffu
static_assert(sizeof(void*) == 4);
static_assert(sizeof(ModuleImports) == 16);
// Nine four-byte fields take 36 bytes, then a four-byte pointer and extra make 44.
static_assert(sizeof(MouseArea) == 44);
static_assert(offsetof(MouseArea, target) == 36);
static_assert(sizeof(MouseContext) == 16);
static_assert(sizeof(GaugeHeader) == 32);
// The three fields before value end at 12; the double's eight-byte alignment moves it to 16. An
// ABI that aligns doubles in structs to four bytes, as 32-bit x86 Linux does by default, fails
// here.
static_assert(offsetof(SimVariable, value) == 16);
static_assert(sizeof(SimVariable) == 32);
static_assert(sizeof(Element) == 60);
// Six four-byte fields make 24, then one pointer per gauge plus the closing null. The size follows
// the roster: 73 gauges give 24 + 4 * 74 = 320.
static_assert(sizeof(ModuleLinkage) == 24 + 4 * (GAUGE_COUNT + 1));
#else
static_assert(sizeof(ModuleImports) == 32);
static_assert(offsetof(MouseArea, target) == 40);
// Four bytes of padding put the eight-byte target at 40; extra then ends at 52, and tail padding
// rounds the size to 56.
static_assert(sizeof(MouseArea) == 56);
static_assert(sizeof(GaugeHeader) == 64);
// Padding after token and again after host_type puts value at 24; two eight-byte values end at 40.
static_assert(sizeof(SimVariable) == 40);
#endif

// The seven element kinds: every field where the module, the host and the
// simulator look for it.
#if UINTPTR_MAX == 0xffffffffu
static_assert(sizeof(StaticImageElement) == 60);
static_assert(sizeof(NeedleElement) == 112);
// The common header ends at 60, but SimVariable needs eight-byte alignment, so the first source
// starts at 64 in each kind that has one.
static_assert(offsetof(NeedleElement, source) == 64);
static_assert(offsetof(NeedleElement, table) == 96);
static_assert(offsetof(NeedleElement, table_entries) == 100);
static_assert(offsetof(NeedleElement, callback) == 104);
static_assert(sizeof(StringElement) == 240);
static_assert(offsetof(StringElement, sources) == 64);
// Room for three sources: 64 + 3 * 32 = 160.
static_assert(offsetof(StringElement, text) == 160);
static_assert(offsetof(StringElement, box_width) == 164);
static_assert(offsetof(StringElement, text_colour) == 172);
static_assert(offsetof(StringElement, font) == 184);
// The font field spans 32 bytes, 184 to 216, and spans the same 32 in the 64-bit layout.
static_assert(offsetof(StringElement, font_weight) == 216);
static_assert(offsetof(StringElement, text_flags) == 224);
static_assert(offsetof(StringElement, character_count) == 228);
static_assert(offsetof(StringElement, callback) == 232);
static_assert(sizeof(SliderElement) == 152);
static_assert(offsetof(SliderElement, x_source) == 64);
static_assert(offsetof(SliderElement, x_scale) == 96);
static_assert(offsetof(SliderElement, y_source) == 104);
static_assert(offsetof(SliderElement, y_scale) == 136);
static_assert(offsetof(SliderElement, x_callback) == 144);
static_assert(offsetof(SliderElement, y_callback) == 148);
// The callback ends at 112, already a multiple of eight, so this record has no tail padding.
static_assert(sizeof(IconElement) == 112);
static_assert(offsetof(IconElement, source) == 64);
static_assert(offsetof(IconElement, scale) == 96);
static_assert(offsetof(IconElement, picture_count) == 104);
static_assert(offsetof(IconElement, callback) == 108);
static_assert(sizeof(MovingImageElement) == 168);
static_assert(offsetof(MovingImageElement, x_source) == 64);
static_assert(offsetof(MovingImageElement, x_min) == 96);
static_assert(offsetof(MovingImageElement, x_max) == 104);
static_assert(offsetof(MovingImageElement, y_source) == 112);
static_assert(offsetof(MovingImageElement, y_min) == 144);
static_assert(offsetof(MovingImageElement, y_max) == 152);
static_assert(offsetof(MovingImageElement, x_callback) == 160);
static_assert(offsetof(MovingImageElement, y_callback) == 164);
// The last callback ends at 204; alignment rounds the record up to 208.
static_assert(sizeof(SpriteElement) == 208);
static_assert(offsetof(SpriteElement, x_source) == 64);
static_assert(offsetof(SpriteElement, x_scale) == 96);
static_assert(offsetof(SpriteElement, y_source) == 104);
static_assert(offsetof(SpriteElement, y_scale) == 136);
static_assert(offsetof(SpriteElement, turn_source) == 144);
static_assert(offsetof(SpriteElement, turn_scale) == 176);
static_assert(offsetof(SpriteElement, x_picture_scale) == 184);
// Four bytes after its x partner, unlike the x, y and turn scales, which have eight bytes each.
static_assert(offsetof(SpriteElement, y_picture_scale) == 188);
static_assert(offsetof(SpriteElement, x_callback) == 192);
static_assert(offsetof(SpriteElement, y_callback) == 196);
static_assert(offsetof(SpriteElement, turn_callback) == 200);
#else
static_assert(sizeof(Element) == 80);
static_assert(sizeof(StaticImageElement) == 80);
static_assert(sizeof(NeedleElement) == 144);
// The 80-byte header is already a multiple of eight, so sources follow it without a gap.
static_assert(offsetof(NeedleElement, source) == 80);
static_assert(offsetof(NeedleElement, table) == 120);
static_assert(offsetof(NeedleElement, table_entries) == 128);
static_assert(offsetof(NeedleElement, callback) == 136);
static_assert(sizeof(StringElement) == 288);
static_assert(offsetof(StringElement, sources) == 80);
// Three 40-byte sources: 80 + 3 * 40 = 200.
static_assert(offsetof(StringElement, text) == 200);
static_assert(offsetof(StringElement, box_width) == 208);
static_assert(offsetof(StringElement, text_colour) == 216);
static_assert(offsetof(StringElement, font) == 228);
static_assert(offsetof(StringElement, font_weight) == 260);
static_assert(offsetof(StringElement, text_flags) == 268);
static_assert(offsetof(StringElement, character_count) == 272);
// The character count ends at 276, so four bytes of padding precede this pointer.
static_assert(offsetof(StringElement, callback) == 280);
static_assert(sizeof(SliderElement) == 192);
static_assert(offsetof(SliderElement, x_source) == 80);
static_assert(offsetof(SliderElement, x_scale) == 120);
static_assert(offsetof(SliderElement, y_source) == 128);
static_assert(offsetof(SliderElement, y_scale) == 168);
static_assert(offsetof(SliderElement, x_callback) == 176);
static_assert(offsetof(SliderElement, y_callback) == 184);
static_assert(sizeof(IconElement) == 144);
static_assert(offsetof(IconElement, source) == 80);
static_assert(offsetof(IconElement, scale) == 120);
static_assert(offsetof(IconElement, picture_count) == 128);
// The four-byte picture count at 128 is followed by padding, because the pointer must start on a
// multiple of eight.
static_assert(offsetof(IconElement, callback) == 136);
static_assert(sizeof(MovingImageElement) == 208);
static_assert(offsetof(MovingImageElement, x_source) == 80);
static_assert(offsetof(MovingImageElement, x_min) == 120);
static_assert(offsetof(MovingImageElement, x_max) == 128);
static_assert(offsetof(MovingImageElement, y_source) == 136);
static_assert(offsetof(MovingImageElement, y_min) == 176);
static_assert(offsetof(MovingImageElement, y_max) == 184);
static_assert(offsetof(MovingImageElement, x_callback) == 192);
static_assert(offsetof(MovingImageElement, y_callback) == 200);
// Three eight-byte callbacks from 232 end exactly at 256.
static_assert(sizeof(SpriteElement) == 256);
static_assert(offsetof(SpriteElement, x_source) == 80);
static_assert(offsetof(SpriteElement, x_scale) == 120);
static_assert(offsetof(SpriteElement, y_source) == 128);
static_assert(offsetof(SpriteElement, y_scale) == 168);
static_assert(offsetof(SpriteElement, turn_source) == 176);
static_assert(offsetof(SpriteElement, turn_scale) == 216);
static_assert(offsetof(SpriteElement, x_picture_scale) == 224);
static_assert(offsetof(SpriteElement, y_picture_scale) == 228);
static_assert(offsetof(SpriteElement, x_callback) == 232);
static_assert(offsetof(SpriteElement, y_callback) == 240);
static_assert(offsetof(SpriteElement, turn_callback) == 248);
#endif
