#include "gui/inspect/TPropf.h"

#include "gui/common/TMainServices.h"

namespace tarkun::gui {

TPropf::TPropf(TMainServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("Propf"));
}

void TPropf::ShowProperties(const std::string&)
{
}

} // namespace tarkun::gui
