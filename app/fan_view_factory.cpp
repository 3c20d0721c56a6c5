/*
 * Hands out a callable that makes fan views with the caller's prompts, which it holds by
 * reference, so they must outlive it.
 */
#include "app/fan_view_factory.h"

#include "viewer/fan_viewer_form.h"

zephra::TFanViewFactory ProgramFanViewFactory(zephra::IPrompts& prompts) {
  return [&prompts] { return zephra::viewer::MakeFanView(prompts); };
}
