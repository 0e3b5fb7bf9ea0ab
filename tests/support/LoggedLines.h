#pragma once
// The lines that one logging category writes while a LoggedLines lives, with the category's
// information lines switched on (they are off by default). One at a time.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace sarovin {

class LoggedLines {
 public:
  explicit LoggedLines(const char* category) {
    category_ = category;
    lines_.clear();
    QLoggingCategory::setFilterRules(QString::fromLatin1(category) + QStringLiteral(".info=true"));
    previous_ = qInstallMessageHandler(&Keep);
  }
  ~LoggedLines() {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules({});
  }
  LoggedLines(const LoggedLines&) = delete;
  LoggedLines& operator=(const LoggedLines&) = delete;

  const QStringList& Lines() const { return lines_; }

 private:
  static void Keep(QtMsgType /*type*/, const QMessageLogContext& context, const QString& message) {
    if (context.category != nullptr && category_ == context.category) lines_ << message;
  }

  static inline QString category_;
  static inline QStringList lines_;
  QtMessageHandler previous_ = nullptr;
};

}  // namespace sarovin
