#include "skin/skin_services.h"

<<<<<<< HEAD
#include "skin/skin_frame_engine.h"

namespace {

TSkinControlServices baseControl;
TSkinFrameServices* frameServices = nullptr;
TSkinControlServices* controlServices = &baseControl;

}  // namespace

TSkinFrameServices& SkinFrameServices() { return frameServices ? *frameServices : SkinFrameEngine(); }
void SetSkinFrameServices(TSkinFrameServices* services) { frameServices = services; }
TSkinControlServices& SkinControlServices() { return *controlServices; }
void SetSkinControlServices(TSkinControlServices* services) { controlServices = services ? services : &baseControl; }
=======
#include "skin/skin_dispatcher.h"

namespace {

// The unfilled services: every call does nothing (see the header).
TSkinFrameServices unfilledFrame;
TSkinFrameServices* frameServices = &unfilledFrame;
TSkinControlServices* controlServices = nullptr;

}  // namespace

TSkinFrameServices& SkinFrameServices() { return *frameServices; }
void SetSkinFrameServices(TSkinFrameServices* services) { frameServices = services ? services : &unfilledFrame; }
TSkinControlServices& SkinControlServices() { return controlServices ? *controlServices : SkinControlEngine(); }
void SetSkinControlServices(TSkinControlServices* services) { controlServices = services; }
>>>>>>> 952a994
