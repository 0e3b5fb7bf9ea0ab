#pragma once
// The dictionary store's diagnostics, off by default: QT_LOGGING_RULES="sarovin.store.info=true"
// shows a line for every slower or weaker way the store takes (a database it cannot read through
// the index, the first-record table not used, a meaning cut or NULL).

#include <QLoggingCategory>

namespace sarovin {

Q_DECLARE_LOGGING_CATEGORY(lcStore)

}  // namespace sarovin
