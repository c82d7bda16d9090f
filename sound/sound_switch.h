// Inside the sound layer: turning the module-wide switch off.
#pragma once

void SwitchSoundOff();
