#include "skin/skin_services.h"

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
