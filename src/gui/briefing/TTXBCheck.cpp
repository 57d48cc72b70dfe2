#include "gui/briefing/TTXBCheck.h"

#include "gui/common/TMainServices.h"

namespace tarkun::gui {

TTXBCheck::TTXBCheck(TMainServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services)
{
    setObjectName(QStringLiteral("TXBCheck"));
}

void TTXBCheck::CheckBriefing(const std::string&)
{
}

} // namespace tarkun::gui
