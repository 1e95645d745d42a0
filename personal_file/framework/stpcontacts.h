#pragma once
#include <QString>

namespace pf {
// The federal support service's contacts from the settings, in parentheses with a full stop:
// " (portal, address, e-mail, phone)."
QString StpContacts();
}  // namespace pf
