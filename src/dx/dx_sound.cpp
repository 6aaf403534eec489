/*
 * Starts and stops DirectSound for the form that owns the component and passes each change on to
 * registered clients. Loaded calls Initialize, which builds the DirectSound object and primary
 * buffer, hooks the form's window, sets the cooperative level and then tells clients to start and
 * to load their buffers. Finalize undoes this and also cleans up a start that failed halfway. Two
 * flags steer it: started_ means there is something to undo, initialized_ means dsound_ and
 * primary_ are ready for use.
 */
#include "dx/dx_sound.h"

#include <algorithm>

#include "dx/dx_messages.h"
#include "framework/forms.h"
#include "framework/guarded.h"

const TEnumInfo DXSoundOptionEnumInfo{"TDXSoundOption", {"soGlobalFocus", "soStickyFocus", "soExclusive"}};

namespace {
// Stored forms find the component by its class name.
[[maybe_unused]] const bool registered = (RegisterClass(TDXSound::StaticClass()), true);
}  // namespace

// Restore does nothing until initialized_ is set, so a buffer lost during the start does not reach
// the clients.
void TDXSoundDirectSound::DoRestoreBuffer() { dxSound_->Restore(); }

TCustomDXSound::TCustomDXSound(TComponent* Owner) : TComponent(Owner) {}

TCustomDXSound::~TCustomDXSound() {
  // Freeing must go on; a client that fails to let go keeps nothing that outlives us.
  Guarded("Finishing the sound component", [&] { Finalize(); });
  // Sent after Finalize, so that clients get the end of sound before the end of the component.
  // They must not use the component afterwards.
  NotifyEventList(snDestroying);
}

void TCustomDXSound::Loaded() {
  TComponent::Loaded();
  if (!autoInitialize_ || ComponentState().Contains(csDesigning)) return;
  // A component that is not on a form is a mistake of the program, not of the machine.
  if (!FindForm()) Initialize();
  // No library, no device, no primary buffer, or a client that could not load its sounds:
  // the program goes on without sound, with nothing left half started.
  if (!Guarded<Exception>("Starting the sound component", [&] { Initialize(); }))
    Guarded<Exception>("Finishing the sound component after a failed start", [&] { Finalize(); });
}

// Looks only at owners, nearest first, so a component nested in another component still finds the
// form further up.
TCustomForm* TCustomDXSound::FindForm() const {
  for (TComponent* owner = Owner(); owner; owner = owner->Owner())
    if (TCustomForm* form = dynamic_cast<TCustomForm*>(owner)) return form;
  return nullptr;
}

void TCustomDXSound::Initialize() {
  // Makes a second call a restart; without it the old objects and the old form hook would be
  // overwritten.
  Finalize();
  TCustomForm* form = FindForm();
  if (!form) throw EDXSoundError(dxmsg::SNoForm);

  NotifyEventList(snInitializing);
  DoInitializing();
  // Set before anything is created, because Finalize returns at once without it and the catch
  // below would then free nothing.
  started_ = true;
  try {
    dsound_ = new TDXSoundDirectSound(driver_, this);
    dsound_->SetGlobalFocus(effectiveOptions_.Contains(soGlobalFocus));
    dsound_->SetStickyFocus(effectiveOptions_.Contains(soStickyFocus));

    primary_ = new TDirectSoundBuffer(dsound_);
    // Zeroed because DirectSound wants a primary buffer described with no size and no wave format.
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    if (!primary_->CreateBuffer(desc))
      throw EDXSoundError(DXMessage(dxmsg::SCannotMade, dxmsg::SDirectSoundPrimaryBuffer));

    // SetCooperativeLevel returns early unless both initialized_ and form_ are set, so they come
    // before the call.
    initialized_ = true;
    form_ = form;
    HookForm();
    SetCooperativeLevel();
  } catch (...) {
    Finalize();
    throw;
  }

  // From here on a failing client is outside the try: the exception leaves with the component
  // still started, and Loaded answers it with Finalize.
  NotifyEventList(snInitialize);
  calledDoInitialize_ = true;
  DoInitialize();
  Restore();
}

void TCustomDXSound::Finalize() {
  if (!started_) return;
  UnhookForm();
  form_ = nullptr;
  if (calledDoInitialize_) {
    // Cleared before the call, so OnFinalize is not raised again by a nested or later Finalize.
    calledDoInitialize_ = false;
    DoFinalize();
  }
  NotifyEventList(snFinalize);
  // Cleared before SetOptions, which then takes its uninitialised branch: options held back while
  // sound ran, such as soExclusive, now become effective, and dsound_ is not touched.
  initialized_ = false;
  started_ = false;
  SetOptions(options_);
  // The buffer was created on the DirectSound object, so it goes first.
  FreeAndNil(primary_);
  FreeAndNil(dsound_);
}

void TCustomDXSound::Restore() {
  if (!initialized_) return;
  NotifyEventList(snRestore);
  DoRestore();
}

void TCustomDXSound::SetOptions(TDXSoundOptions Value) {
  options_ = Value;
  if (initialized_) {
    const TDXSoundOptions focus{soGlobalFocus, soStickyFocus};
    // Swaps only the focus options. With {soExclusive} in effect, setting {soGlobalFocus} gives
    // {soGlobalFocus, soExclusive}; options_ holds just {soGlobalFocus}, which counts from the
    // next start.
    effectiveOptions_ = (effectiveOptions_ - focus) + (Value * focus);
    dsound_->SetGlobalFocus(effectiveOptions_.Contains(soGlobalFocus));
    dsound_->SetStickyFocus(effectiveOptions_.Contains(soStickyFocus));
  } else {
    effectiveOptions_ = Value;
  }
}

void TCustomDXSound::HookForm() {
  FreeAndNil(subClass_);
  if (!form_) return;
  // The handler captures this, so the hook must be freed before the component; Finalize sees to
  // that through UnhookForm.
  subClass_ = new TControlSubClass(
      form_, [this](TMessage& Message, const TWndMethod& DefWindowProc) { FormWindowProc(Message, DefWindowProc); });
}

void TCustomDXSound::FormWindowProc(TMessage& Message, const TWndMethod& DefWindowProc) {
  // The form handles the message first, so its own WM_CREATE work is done before its handle is
  // used below.
  DefWindowProc(Message);
  // The form's window was made again: the cooperative level belongs to the new window.
  if (Message.Msg == WM_CREATE) SetCooperativeLevel();
}

void TCustomDXSound::UnhookForm() { FreeAndNil(subClass_); }

void TCustomDXSound::SetCooperativeLevel() {
  if (!initialized_ || !form_ || !dsound_) return;
  const DWORD level = effectiveOptions_.Contains(soExclusive) ? DSSCL_EXCLUSIVE : DSSCL_NORMAL;
  dsound_->SetResultCode(dsound_->ISound()->SetCooperativeLevel(form_->Handle(), level));
}

void TCustomDXSound::AddNotifyHandler(const void* Client, TDXSoundNotifyEvent Handler) {
  // Registering again replaces the client's old handler and moves it to the end of the list, where
  // NotifyEventList begins.
  notifyEventList_.erase(std::remove_if(notifyEventList_.begin(), notifyEventList_.end(),
                                        [Client](const NotifyEntry& e) { return e.Client == Client; }),
                         notifyEventList_.end());
  notifyEventList_.push_back(NotifyEntry{Client, Handler});
  if (initialized_) {
    Handler(this, snInitialize);
    Handler(this, snRestore);
  }
}

void TCustomDXSound::RemoveNotifyHandler(const void* Client) {
  auto found = std::find_if(notifyEventList_.begin(), notifyEventList_.end(),
                            [Client](const NotifyEntry& e) { return e.Client == Client; });
  if (found == notifyEventList_.end()) return;
  // Copied, since erase destroys the entry. The client is off the list before its handler runs, so
  // a notification sent from there does not come back to it.
  TDXSoundNotifyEvent handler = found->Handler;
  notifyEventList_.erase(found);
  if (initialized_) handler(this, snFinalize);
}

void TCustomDXSound::NotifyEventList(TDXSoundNotifyCode NotifyType) {
  // Last registered first. A handler may remove itself (or others) while being told, so the
  // walk works on a copy and skips entries that have gone.
  const std::vector<NotifyEntry> entries = notifyEventList_;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const bool stillThere = std::any_of(notifyEventList_.begin(), notifyEventList_.end(),
                                        [&](const NotifyEntry& e) { return e.Client == it->Client; });
    if (stillThere) it->Handler(this, NotifyType);
  }
}

void TCustomDXSound::DoFinalize() { OnFinalize(this); }
void TCustomDXSound::DoInitialize() { OnInitialize(this); }
void TCustomDXSound::DoInitializing() { OnInitializing(this); }
void TCustomDXSound::DoRestore() { OnRestore(this); }

void TDXSound::DeclareProperties(TPropertyList& Props) {
  // The default matches the initial value of autoInitialize_; the two must change together.
  Props.Boolean("AutoInitialize", &TCustomDXSound::AutoInitialize, &TCustomDXSound::SetAutoInitialize).Default(1);
  Props.Set("Options", &TCustomDXSound::Options, &TCustomDXSound::SetOptions, DXSoundOptionEnumInfo);
  Props.Event("OnFinalize", &TCustomDXSound::OnFinalize);
  Props.Event("OnInitialize", &TCustomDXSound::OnInitialize);
  Props.Event("OnInitializing", &TCustomDXSound::OnInitializing);
  Props.Event("OnRestore", &TCustomDXSound::OnRestore);
}
