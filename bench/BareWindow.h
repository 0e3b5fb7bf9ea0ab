#pragma once
// Baselines for the window's start-up, built without data: a main window with a menu bar and as
// many plain Latin push buttons as the real window has keys; and the Thai floor, a window with the
// same kinds of controls as the real one, all showing Thai, which pays for the Thai fonts, Thai
// shaping and the Thai word-break dictionary as the real window does, but reads no file.

#include <QMainWindow>
#include <memory>

namespace sarovin::bench {

std::unique_ptr<QMainWindow> MakeBareWindow();
std::unique_ptr<QMainWindow> MakeThaiFloorWindow();

}  // namespace sarovin::bench
