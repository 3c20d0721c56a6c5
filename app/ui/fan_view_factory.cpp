/*
 * Wraps the viewer library's maker in a callable that keeps only a reference to the prompts, so
 * these must outlive the factory and its copies.
 */
#include "app/ui/fan_view_factory.h"

#include "viewer/ui/fan_view_form.h"

zephra::TFanViewFactory ProgramFanViewFactory(zephra::IPrompts& prompts) {
  return [&prompts] { return zephra::viewer::MakeFanView(prompts); };
}
