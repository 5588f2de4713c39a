// The application handle: everything a command reaches, handed to it with the call.
#pragma once

#include "core/app_settings.h"
#include "core/data_folder.h"
#include "core/disk.h"
#include "core/local_time.h"
#include "core/save_dialog.h"
#include "core/task_pool.h"

namespace bulutkus {

// Built once at start-up by the shell (tests build their own); it must outlive every call.
struct App {
  const AppSettings& settings;
  Disk& disk;
  Environment environment;
  SaveDialog& save_dialog;
  TaskPool& tasks;
  LocalClock clock = LocalNow;
};

}  // namespace bulutkus
