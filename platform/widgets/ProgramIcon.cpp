#include "platform/widgets/ProgramIcon.h"

// The resources live in a static library, whose registration the linker would otherwise drop.
static void initProgramResources() {
    Q_INIT_RESOURCE(orbinax);
}

QIcon programIcon() {
    static const bool registered = (initProgramResources(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/orbinax.svg"));
}
