/*
 * Looks up one integer by key and returns only the value part of the handler's result.
 */
#include "boot/RemoteSwitch.h"

#include "remote/FirebaseRemoteConfigHandler.h"

long long RemoteSwitch(const std::string& key) { return FirebaseRemoteConfigHandler::ReadInt(key).value; }
