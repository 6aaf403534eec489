// The sound component of a form: it owns the DirectSound object and its primary buffer, sets
// the cooperative level on the form's window, and tells its clients (the wave lists) through
// notify handlers when sound starts, is restored and ends.
//
// A machine without a usable sound device runs silent: the component stays uninitialised and
// its wave lists play nothing.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "dx/direct_sound.h"
#include "dx/control_subclass.h"
#include "dx/direct_sound_buffer.h"
#include "framework/classes.h"
#include "framework/controls.h"

class TCustomDXSound;
class TCustomForm;

FRAMEWORK_EXCEPTION(EDXSoundError, EDirectXError);

enum TDXSoundOption { soGlobalFocus, soStickyFocus, soExclusive };
using TDXSoundOptions = TSet<TDXSoundOption>;
extern const TEnumInfo DXSoundOptionEnumInfo;

enum TDXSoundNotifyCode { snDestroying, snInitializing, snInitialize, snFinalize, snRestore };

// A client's handler: the component and what happened.
using TDXSoundNotifyEvent = std::function<void(TCustomDXSound* Sender, TDXSoundNotifyCode NotifyType)>;

// The component's DirectSound object: a lost buffer restores the whole component.
class TDXSoundDirectSound : public TDirectSound {
  DECLARE_CLASS(TDXSoundDirectSound, TDirectSound)
 public:
  TDXSoundDirectSound(const GUID* Guid, TCustomDXSound* DXSound) : TDirectSound(Guid), dxSound_(DXSound) {}

 protected:
  void DoRestoreBuffer() override;

 private:
  TCustomDXSound* dxSound_;
};

class TCustomDXSound : public TComponent {
  DECLARE_CLASS(TCustomDXSound, TComponent)
 public:
  explicit TCustomDXSound(TComponent* Owner);
  ~TCustomDXSound() override;

  // Initialises when AutoInitialize is set (not while designing). Any failure to start sound
  // (no library, no device, no primary buffer) leaves the component uninitialised and silent;
  // only a component that is not on a form is reported.
  void Loaded() override;

  // Finalises, then starts DirectSound on Driver for the owning form. Raises EDXSoundError
  // "Form not found", the DirectSound errors, or "Primary Buffer cannot be made".
  void Initialize();
  void Finalize();
  // Tells the clients to reload their buffers (snRestore); only while initialised.
  void Restore();

  // Registers a client's handler (one per client object); a client that registers while the
  // component is initialised is sent snInitialize and snRestore at once.
  void AddNotifyHandler(const void* Client, TDXSoundNotifyEvent Handler);
  // Removes it; a client removed while the component is initialised is sent snFinalize.
  void RemoveNotifyHandler(const void* Client);

  bool AutoInitialize() const { return autoInitialize_; }
  void SetAutoInitialize(bool Value) { autoInitialize_ = Value; }
  // The device (nullptr: the default device). The pointer must outlive the component's use.
  const GUID* Driver() const { return driver_; }
  void SetDriver(const GUID* Value) { driver_ = Value; }
  TDXSoundDirectSound* DSound() const { return dsound_; }
  TDirectSoundBuffer* Primary() const { return primary_; }
  bool Initialized() const { return initialized_; }
  TDXSoundOptions Options() const { return options_; }
  // While initialised only the focus options take effect; exclusive mode keeps its value.
  void SetOptions(TDXSoundOptions Value);
  TDXSoundOptions EffectiveOptions() const { return effectiveOptions_; }

  TNotifyEvent OnFinalize;
  TNotifyEvent OnInitialize;
  TNotifyEvent OnInitializing;
  TNotifyEvent OnRestore;

 protected:
  virtual void DoFinalize();
  virtual void DoInitialize();
  virtual void DoInitializing();
  virtual void DoRestore();

 private:
  struct NotifyEntry {
    const void* Client;
    TDXSoundNotifyEvent Handler;
  };
  TCustomForm* FindForm() const;
  void NotifyEventList(TDXSoundNotifyCode NotifyType);
  void HookForm();
  void FormWindowProc(TMessage& Message, const TWndMethod& DefWindowProc);
  void UnhookForm();
  void SetCooperativeLevel();

  bool autoInitialize_ = true;
  bool calledDoInitialize_ = false;
  const GUID* driver_ = nullptr;
  TDXSoundDirectSound* dsound_ = nullptr;
  TCustomForm* form_ = nullptr;
  bool initialized_ = false;
  bool started_ = false;
  std::vector<NotifyEntry> notifyEventList_;
  TDXSoundOptions effectiveOptions_;
  TDXSoundOptions options_;
  TDirectSoundBuffer* primary_ = nullptr;
  // Watches the form's messages while initialised.
  TControlSubClass* subClass_ = nullptr;
};

class TDXSound : public TCustomDXSound {
  DECLARE_CLASS(TDXSound, TCustomDXSound)
 public:
  explicit TDXSound(TComponent* Owner) : TCustomDXSound(Owner) {}
  static void DeclareProperties(TPropertyList& Props);
};
