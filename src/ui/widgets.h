// Every dialog widget, for the screens built on them.
#pragma once

#include "ui/frame.h"
#include "ui/line_edit.h"
#include "ui/menu.h"
#include "ui/question.h"
#include "ui/widget_context.h"
