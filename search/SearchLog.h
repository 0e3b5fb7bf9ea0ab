#pragma once
// The search's diagnostics, off by default: QT_LOGGING_RULES="sarovin.search.info=true" shows them.

#include <QLoggingCategory>

namespace sarovin {

Q_DECLARE_LOGGING_CATEGORY(lcSearch)

}  // namespace sarovin
