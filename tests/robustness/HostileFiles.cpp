#include "HostileFiles.h"

#include <QTest>
#include <random>

namespace sarovin::fixture {

std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(byte(generator));
  return bytes;
}

std::string NumberedIndexLines(int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) bytes += "\xA1" + std::to_string(k) + "\r\n";
  return bytes;
}

void HostileFileTest::WriteWorkingDatabase() {
  dir_.WriteDictionary("lexova.dtb", {{"กกุธานที", "river"}, {"กา", "crow"}, {"ข้าว", "rice"}});
}

void HostileFileTest::WriteWorkingIndex() { dir_.WriteFile("allindex.idx", T("กกุธานที\r\nกา\r\nข้าว\r\n")); }

void HostileFileTest::ClickKeyThenSearchButton() {
  QTest::mouseClick(Form().Key(1), Qt::LeftButton);
  WaitForSearch();
  QTest::mouseClick(Form().SearchB, Qt::LeftButton);
}

}  // namespace sarovin::fixture
