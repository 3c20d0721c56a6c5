#include "app/fan_view_factory.h"

zephra::TFanViewFactory ProgramFanViewFactory() { return {}; }
