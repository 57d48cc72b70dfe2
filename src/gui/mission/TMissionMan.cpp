#include "gui/mission/TMissionMan.h"

#include "gui/common/TMainServices.h"

namespace tarkun::gui {

TMissionMan::TMissionMan(TMainServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("MissionMan"));
}

void TMissionMan::RunWizard()
{
}

} // namespace tarkun::gui
