/*
 * Wraps integer preferences in pairs of setters and getters, one key to a pair. Values pass
 * through unchecked in both directions, and nothing is cached, so a getter reflects the latest
 * write to the preferences. `SetVehicleStatus` sits on top and picks one of the vehicle setters
 * from an index.
 */
#include "shell/progress/prefs_manger.h"

#include "platform/store/prefs.h"

void PrefsManger::SetCurrentLevel(int value) { pk::Prefs::setInt(TrainCurrentLevel, value); }
// The second argument is the result when nothing is stored: level, locked level and mode start at
// 1.
int PrefsManger::GetCurrentLevel() { return pk::Prefs::getInt(TrainCurrentLevel, 1); }

void PrefsManger::SetLockedLevel(int value) { pk::Prefs::setInt(TrainLockedLevel, value); }
int PrefsManger::GetLockedLevel() { return pk::Prefs::getInt(TrainLockedLevel, 1); }

void PrefsManger::SetLevelMode(int value) { pk::Prefs::setInt(TrainCurrentMode, value); }
int PrefsManger::GetLevelMode() { return pk::Prefs::getInt(TrainCurrentMode, 1); }

void PrefsManger::SetFromGamePlay(int value) { pk::Prefs::setInt(BackFromGamePlay, value); }
// From here on the fallback is 0, so a flag or vehicle status that was never written reads as 0.
int PrefsManger::GetFromGamePlay() { return pk::Prefs::getInt(BackFromGamePlay, 0); }

void PrefsManger::SetCraneProStatus(int value) { pk::Prefs::setInt(Vehicle1Pro, value); }
int PrefsManger::GetCraneProStatus() { return pk::Prefs::getInt(Vehicle1Pro, 0); }

void PrefsManger::SetBlowerTrucckStatus(int value) { pk::Prefs::setInt(Vehicle2Pro, value); }
int PrefsManger::GetBlowerTruckProStatus() { return pk::Prefs::getInt(Vehicle2Pro, 0); }

void PrefsManger::SetDumpTruckGandaProStatus(int value) { pk::Prefs::setInt(Vehicle3Pro, value); }
int PrefsManger::GetDumpTruckGandaProStatus() { return pk::Prefs::getInt(Vehicle3Pro, 0); }

void PrefsManger::SetRollerProStatus(int value) { pk::Prefs::setInt(Vehicle4Pro, value); }
int PrefsManger::GetRollerProStatus() { return pk::Prefs::getInt(Vehicle4Pro, 0); }

void PrefsManger::SetConcreateMachineProStatus(int value) { pk::Prefs::setInt(Vehicle5Pro, value); }
int PrefsManger::GetConcreateMachineProStatus() { return pk::Prefs::getInt(Vehicle5Pro, 0); }

void PrefsManger::SetSandThrowerProStatus(int value) { pk::Prefs::setInt(Vehicle6Pro, value); }
int PrefsManger::GetSandThrowerProStatus() { return pk::Prefs::getInt(Vehicle6Pro, 0); }

void PrefsManger::SetForkLifterProStatus(int value) { pk::Prefs::setInt(Vehicle7Pro, value); }
int PrefsManger::GetForkLifterStatus() { return pk::Prefs::getInt(Vehicle7Pro, 0); }

void PrefsManger::SetNoseCraneProStatus(int value) { pk::Prefs::setInt(Vehicle8Pro, value); }
int PrefsManger::GetNoseCraneStatus() { return pk::Prefs::getInt(Vehicle8Pro, 0); }

void PrefsManger::SetCutterProStatus(int value) { pk::Prefs::setInt(Vehicle9Pro, value); }
int PrefsManger::GetCutterStatus() { return pk::Prefs::getInt(Vehicle9Pro, 0); }

// The key numbers step from 9 to 11 here, so a key cannot be worked out by counting the pairs.
void PrefsManger::SetHukCraneProStatus(int value) { pk::Prefs::setInt(Vehicle11Pro, value); }
int PrefsManger::GetHukCraneStatus() { return pk::Prefs::getInt(Vehicle11Pro, 0); }

void PrefsManger::SetPourCraneProStatus(int value) { pk::Prefs::setInt(Vehicle12Pro, value); }
int PrefsManger::GetPourCraneStatus() { return pk::Prefs::getInt(Vehicle12Pro, 0); }

void PrefsManger::SetTransportTruckProStatus(int value) { pk::Prefs::setInt(Vehicle13Pro, value); }
int PrefsManger::GetTransportTruckStatus() { return pk::Prefs::getInt(Vehicle13Pro, 0); }

void PrefsManger::SetBladeBlowerProStatus(int value) { pk::Prefs::setInt(Vehicle14Pro, value); }
int PrefsManger::GetBladeBlowerStatus() { return pk::Prefs::getInt(Vehicle14Pro, 0); }

// Maps a vehicle index to its setter. The index is not the key number: 0 to 5 lead to
// `Vehicle1Pro` to `Vehicle6Pro` in order, but from 6 on the order differs. Changing the order of
// these cases would attach stored statuses to other vehicles.
void PrefsManger::SetVehicleStatus(int currentVehicle, int value) {
  switch (currentVehicle) {
    case 0:
      SetCraneProStatus(value);
      break;
    case 1:
      SetBlowerTrucckStatus(value);
      break;
    case 2:
      SetDumpTruckGandaProStatus(value);
      break;
    case 3:
      SetRollerProStatus(value);
      break;
    case 4:
      SetConcreateMachineProStatus(value);
      break;
    case 5:
      SetSandThrowerProStatus(value);
      break;
    // Index 6 skips the fork lifter's `Vehicle7Pro` and writes `Vehicle8Pro`; index 7 follows with
    // `Vehicle9Pro`.
    case 6:
      SetNoseCraneProStatus(value);
      break;
    case 7:
      SetCutterProStatus(value);
      break;
    // Index 8 writes `Vehicle12Pro` and index 9 writes `Vehicle14Pro`.
    case 8:
      SetPourCraneProStatus(value);
      break;
    case 9:
      SetBladeBlowerProStatus(value);
      break;
    // Index 10 goes back to `Vehicle11Pro`.
    case 10:
      SetHukCraneProStatus(value);
      break;
    // The fork lifter left out above is reached here: index 11 writes `Vehicle7Pro`.
    case 11:
      SetForkLifterProStatus(value);
      break;
    case 12:
      SetTransportTruckProStatus(value);
      break;
    // An index outside 0 to 12 stores nothing and reports nothing to the caller.
    default:
      break;
  }
}
