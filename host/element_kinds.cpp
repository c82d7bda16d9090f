#include "host/element_kinds.h"

namespace host {

size_t KindRecordSize(ElementKind kind) {
  switch (kind) {
    case ElementKind::StaticImage:
      return sizeof(StaticImageElement);
    case ElementKind::Needle:
      return sizeof(NeedleElement);
    case ElementKind::String:
      return sizeof(StringElement);
    case ElementKind::Slider:
      return sizeof(SliderElement);
    case ElementKind::Icon:
      return sizeof(IconElement);
    case ElementKind::MovingImage:
      return sizeof(MovingImageElement);
    case ElementKind::Sprite:
      return sizeof(SpriteElement);
  }
  return sizeof(Element);
}

const char* KindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::StaticImage:
      return "static";
    case ElementKind::Needle:
      return "needle";
    case ElementKind::String:
      return "string";
    case ElementKind::Slider:
      return "slider";
    case ElementKind::Icon:
      return "icon";
    case ElementKind::MovingImage:
      return "moving";
    case ElementKind::Sprite:
      return "sprite";
  }
  return "unknown";
}

ElementAxes AxesOf(Element* element) {
  ElementAxes result;
  auto add = [&](SimVariable& source, ElementCallback callback) {
    result.axes[result.count++] = {&source, callback};
  };
  switch (element->kind) {
    case ElementKind::StaticImage:
      break;
    case ElementKind::Needle: {
      auto& needle = KindOf<NeedleElement>(element);
      add(needle.source, needle.callback);
      break;
    }
    case ElementKind::String: {
      auto& string = KindOf<StringElement>(element);
      add(string.sources[0], string.callback);
      break;
    }
    case ElementKind::Slider: {
      auto& slider = KindOf<SliderElement>(element);
      add(slider.x_source, slider.x_callback);
      add(slider.y_source, slider.y_callback);
      break;
    }
    case ElementKind::Icon: {
      auto& icon = KindOf<IconElement>(element);
      add(icon.source, icon.callback);
      break;
    }
    case ElementKind::MovingImage: {
      auto& moving = KindOf<MovingImageElement>(element);
      add(moving.x_source, moving.x_callback);
      add(moving.y_source, moving.y_callback);
      break;
    }
    case ElementKind::Sprite: {
      auto& sprite = KindOf<SpriteElement>(element);
      add(sprite.x_source, sprite.x_callback);
      add(sprite.y_source, sprite.y_callback);
      add(sprite.turn_source, sprite.turn_callback);
      break;
    }
  }
  return result;
}

ElementVariables VariablesOf(Element* element) {
  ElementVariables result;
  if (element->kind == ElementKind::String) {
    for (SimVariable& source : KindOf<StringElement>(element).sources)
      result.variables[result.count++] = &source;
    return result;
  }
  const ElementAxes axes = AxesOf(element);
  for (const ElementAxis& axis : axes.span()) result.variables[result.count++] = axis.source;
  return result;
}

}  // namespace host
