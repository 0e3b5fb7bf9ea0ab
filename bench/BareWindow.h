#pragma once
// The baseline for the window's start-up: a main window with a menu bar and as many plain push
// buttons as the real window has keys, built without data.

#include <QMainWindow>
#include <memory>

namespace sarovin::bench {

std::unique_ptr<QMainWindow> MakeBareWindow();

}  // namespace sarovin::bench
