/*
 * Publishes the static functions of DatabaseManager and PrefsManger under text names, so that they
 * can be bound through the registry. registerProgressTypes gives the registry a describe function
 * for each class, and that function fills the builder it receives with pairs of name and function
 * address. Nothing here reads or writes stored progress.
 */
#include "shell/progress/progress_types.h"

#include "platform/core/registry.h"
#include "shell/progress/database_manager.h"
#include "shell/progress/prefs_manger.h"

namespace pk {
namespace {

void describeDatabaseManager(TypeBuilder<DatabaseManager>& t) {
  // The text is separate from the C++ name: renaming a function leaves its published name as it
  // was until the string is changed too.
  t.op("GetCash", &DatabaseManager::GetCash)
      .op("SetCash", &DatabaseManager::SetCash)
      .op("DeductCash", &DatabaseManager::DeductCash)
      .op("SetCurrentCharacterPref", &DatabaseManager::SetCurrentCharacterPref)
      .op("GetCurrentCharacterPref", &DatabaseManager::GetCurrentCharacterPref);
}

// Covers the accessors but not the key constants. Taking an accessor's address means it needs a
// definition for the program to link, even when no code calls it directly.
void describePrefsManger(TypeBuilder<PrefsManger>& t) {
  // A getter's name can't be worked out from its setter's: SetForkLifterProStatus pairs with
  // GetForkLifterStatus, and SetBlowerTrucckStatus with GetBlowerTruckProStatus.
  t.op("SetCurrentLevel", &PrefsManger::SetCurrentLevel)
      .op("GetCurrentLevel", &PrefsManger::GetCurrentLevel)
      .op("SetLockedLevel", &PrefsManger::SetLockedLevel)
      .op("GetLockedLevel", &PrefsManger::GetLockedLevel)
      .op("SetLevelMode", &PrefsManger::SetLevelMode)
      .op("GetLevelMode", &PrefsManger::GetLevelMode)
      .op("SetFromGamePlay", &PrefsManger::SetFromGamePlay)
      .op("GetFromGamePlay", &PrefsManger::GetFromGamePlay)
      .op("SetCraneProStatus", &PrefsManger::SetCraneProStatus)
      .op("GetCraneProStatus", &PrefsManger::GetCraneProStatus)
      .op("SetBlowerTrucckStatus", &PrefsManger::SetBlowerTrucckStatus)
      .op("GetBlowerTruckProStatus", &PrefsManger::GetBlowerTruckProStatus)
      .op("SetDumpTruckGandaProStatus", &PrefsManger::SetDumpTruckGandaProStatus)
      .op("GetDumpTruckGandaProStatus", &PrefsManger::GetDumpTruckGandaProStatus)
      .op("SetRollerProStatus", &PrefsManger::SetRollerProStatus)
      .op("GetRollerProStatus", &PrefsManger::GetRollerProStatus)
      .op("SetConcreateMachineProStatus", &PrefsManger::SetConcreateMachineProStatus)
      .op("GetConcreateMachineProStatus", &PrefsManger::GetConcreateMachineProStatus)
      .op("SetSandThrowerProStatus", &PrefsManger::SetSandThrowerProStatus)
      .op("GetSandThrowerProStatus", &PrefsManger::GetSandThrowerProStatus)
      .op("SetForkLifterProStatus", &PrefsManger::SetForkLifterProStatus)
      .op("GetForkLifterStatus", &PrefsManger::GetForkLifterStatus)
      .op("SetNoseCraneProStatus", &PrefsManger::SetNoseCraneProStatus)
      .op("GetNoseCraneStatus", &PrefsManger::GetNoseCraneStatus)
      .op("SetCutterProStatus", &PrefsManger::SetCutterProStatus)
      .op("GetCutterStatus", &PrefsManger::GetCutterStatus)
      .op("SetHukCraneProStatus", &PrefsManger::SetHukCraneProStatus)
      .op("GetHukCraneStatus", &PrefsManger::GetHukCraneStatus)
      .op("SetPourCraneProStatus", &PrefsManger::SetPourCraneProStatus)
      .op("GetPourCraneStatus", &PrefsManger::GetPourCraneStatus)
      .op("SetTransportTruckProStatus", &PrefsManger::SetTransportTruckProStatus)
      .op("GetTransportTruckStatus", &PrefsManger::GetTransportTruckStatus)
      .op("SetBladeBlowerProStatus", &PrefsManger::SetBladeBlowerProStatus)
      .op("GetBladeBlowerStatus", &PrefsManger::GetBladeBlowerStatus)
      .op("SetVehicleStatus", &PrefsManger::SetVehicleStatus);
}

}  // namespace

void registerProgressTypes(Registry& r) {
  r.addStatic<DatabaseManager>("DatabaseManager", describeDatabaseManager);
  // PrefsManger deletes its constructor, so no instance can be made and static functions are all
  // it can offer.
  r.addStatic<PrefsManger>("PrefsManger", describePrefsManger);
}

}  // namespace pk
