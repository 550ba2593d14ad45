#pragma once
#include "views/widgets/QtColour.h"

class QButtonGroup;
class QWidget;

namespace tc {

// The fifteen highlight colours as flat push buttons, one of which can be pressed: three
// rows of four, the last three in a fifth column. Each button's id in `group` is its index.
QWidget* colourButtonGrid(QWidget* parent, QButtonGroup* group);

} // namespace tc
