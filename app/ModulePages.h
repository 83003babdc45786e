#pragma once

// Registers the settings page of every module the application links, before the settings
// window is built.
void registerModulePages();
