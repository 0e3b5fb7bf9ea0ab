/*
 * Joins fixed Thai phrases with the fields of a description. The Thai literals are UTF-8 and pass
 * through ThaiFromUtf8 before joining; plain ASCII pieces are appended as they stand.
 */
#include "app/AboutText.h"

#include <iterator>

#include "app/DictionarySettings.h"

namespace sarovin {

DictionaryDescription BuiltInDescription() {
  // Filled by position in the struct's field order; all five fields share one type, so a swap
  // would still compile.
  return {ThaiFromUtf8(settings::DictionaryTitle), ThaiFromUtf8(settings::DictionaryEdition),
          ThaiFromUtf8(settings::DictionaryCompiler), ThaiFromUtf8(settings::ResearchSystemName),
          ThaiFromUtf8(settings::ContactAddress)};
}

ThaiText WindowCaption(const DictionaryDescription& d) {
  return ThaiFromUtf8("โปรแกรมอ่านคำศัพท์จาก") + d.title + " " + d.edition + ThaiFromUtf8(" โดย ") +
         d.compiler + " beta 0.1";
}

ThaiText AboutText(const DictionaryDescription& d) {
  const ThaiText lines[] = {
      ThaiFromUtf8("โปรแกรมอ่านคำศัพท์จาก") + d.title,
      d.edition + ThaiFromUtf8("ของ ") + d.compiler,
      ThaiFromUtf8("โปรแกรมนี้เป็นส่วนหนึ่งของงานวิจัย"),
      ThaiFromUtf8("การปรับปรุงการใช้งาน (usability) ของ") + d.research_system_name,
      ThaiFromUtf8("หากมีคำแนะนำ กรุณาส่งมายัง ") + d.contact_address,
      ThaiFromUtf8("จะเป็นพระคุณอย่างสูง"),
  };
  ThaiText text = lines[0];
  // Starting at 1 puts each separator before a later line: five for six lines.
  for (size_t i = 1; i < std::size(lines); ++i) text += '\r' + lines[i];
  return text;
}

}  // namespace sarovin
