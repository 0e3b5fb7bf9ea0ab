// The headword box tells the shown headword's reading, in its tooltip and to a screen reader as
// its description, and follows every entry the window shows.

#include <QTest>

#include "app/controls/HeadwordBox.h"
#include "app/controls/SearchBox.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

class HeadwordReadingTest : public WindowTest {
 protected:
  QString ToolTip() const { return form_->keltextedit->toolTip(); }
  QString Description() const { return form_->keltextedit->accessibleDescription(); }
};

TEST_F(HeadwordReadingTest, TheTooltipAndTheDescriptionFollowTheShownEntry) {
  Open();
  ASSERT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  EXPECT_EQ(ToolTip().count(u'\n'), 2) << ToolTip().toStdString();
  const QRect place = Form().keltextedit->geometry();

  Form().SearchE->SetText(T("แมว"));
  WaitForSearch();
  ASSERT_EQ(HeadwordBoxUtf8(), "แมว");
  EXPECT_EQ(ToolTip(), QString::fromUtf8("แมว\nmɛɛo\n/mɛːw/"));
  EXPECT_EQ(Description(), ToolTip());

  Form().SearchE->SetText(T("ม้า"));
  WaitForSearch();
  QTest::keyClick(Form().SearchE, Qt::Key_Down);
  ASSERT_EQ(HeadwordBoxUtf8(), "ม้าลาย");
  EXPECT_EQ(ToolTip(), QString::fromUtf8("ม้า-ลาย\nmáa-laai\n/máː.laːj/"));
  EXPECT_EQ(Description(), ToolTip());

  // A search that finds nothing leaves the entry, and so its reading, as it was.
  Form().SearchE->SetText(T("ฮฮ"));
  WaitForSearch();
  EXPECT_EQ(HeadwordBoxUtf8(), "ม้าลาย");
  EXPECT_EQ(ToolTip(), QString::fromUtf8("ม้า-ลาย\nmáa-laai\n/máː.laːj/"));

  // The empty search text brings the default entry back, with its reading.
  Form().SearchE->SetText({});
  WaitForSearch();
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  EXPECT_EQ(ToolTip().count(u'\n'), 2);
  EXPECT_EQ(Description(), ToolTip());
  EXPECT_EQ(Form().keltextedit->geometry(), place) << "the reading changes nothing of the layout";
}

}  // namespace
}  // namespace sarovin::fixture
