#pragma once
// Legacy progress keys and their accessors. Nothing in the game calls these yet; the keys are
// kept so stored values stay readable.

class PrefsManger {
 public:
  PrefsManger() = delete;

  static constexpr const char* TrainCurrentLevel = "TrainCurrentLevel";
  static constexpr const char* TrainLockedLevel = "TrainLockedLevel";
  static constexpr const char* TrainCurrentMode = "TrainCurrentMode";
  static constexpr const char* BackFromGamePlay = "BackFromGamePlay";
  static constexpr const char* Vehicle1Pro = "Vehicle1Pro";
  static constexpr const char* Vehicle2Pro = "Vehicle2Pro";
  static constexpr const char* Vehicle3Pro = "Vehicle3Pro";
  static constexpr const char* Vehicle4Pro = "Vehicle4Pro";
  static constexpr const char* Vehicle5Pro = "Vehicle5Pro";
  static constexpr const char* Vehicle6Pro = "Vehicle6Pro";
  static constexpr const char* Vehicle7Pro = "Vehicle7Pro";
  static constexpr const char* Vehicle8Pro = "Vehicle8Pro";
  static constexpr const char* Vehicle9Pro = "Vehicle9Pro";
  static constexpr const char* Vehicle10Pro = "Vehicle10Pro";  // no accessor
  static constexpr const char* Vehicle11Pro = "Vehicle11Pro";
  static constexpr const char* Vehicle12Pro = "Vehicle12Pro";
  static constexpr const char* Vehicle13Pro = "Vehicle13Pro";
  static constexpr const char* Vehicle14Pro = "Vehicle14Pro";

  static void SetCurrentLevel(int value);
  static int GetCurrentLevel();  // 1 when absent
  static void SetLockedLevel(int value);
  static int GetLockedLevel();  // 1 when absent
  static void SetLevelMode(int value);
  static int GetLevelMode();  // 1 when absent
  static void SetFromGamePlay(int value);
  static int GetFromGamePlay();  // 0 when absent
  static void SetCraneProStatus(int value);
  static int GetCraneProStatus();  // 0 when absent
  static void SetBlowerTrucckStatus(int value);
  static int GetBlowerTruckProStatus();  // 0 when absent
  static void SetDumpTruckGandaProStatus(int value);
  static int GetDumpTruckGandaProStatus();  // 0 when absent
  static void SetRollerProStatus(int value);
  static int GetRollerProStatus();  // 0 when absent
  static void SetConcreateMachineProStatus(int value);
  static int GetConcreateMachineProStatus();  // 0 when absent
  static void SetSandThrowerProStatus(int value);
  static int GetSandThrowerProStatus();  // 0 when absent
  static void SetForkLifterProStatus(int value);
  static int GetForkLifterStatus();  // 0 when absent
  static void SetNoseCraneProStatus(int value);
  static int GetNoseCraneStatus();  // 0 when absent
  static void SetCutterProStatus(int value);
  static int GetCutterStatus();  // 0 when absent
  static void SetHukCraneProStatus(int value);
  static int GetHukCraneStatus();  // 0 when absent
  static void SetPourCraneProStatus(int value);
  static int GetPourCraneStatus();  // 0 when absent
  static void SetTransportTruckProStatus(int value);
  static int GetTransportTruckStatus();  // 0 when absent
  static void SetBladeBlowerProStatus(int value);
  static int GetBladeBlowerStatus();  // 0 when absent

  // Writes value through the setter that the vehicle index picks; any other index writes
  // nothing.
  static void SetVehicleStatus(int currentVehicle, int value);
};
