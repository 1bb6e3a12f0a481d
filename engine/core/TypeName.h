// TypeName.h
// The qualified C++ name of a type, for messages that name one.
#pragma once

#include <string>
#include <typeinfo>

namespace Engine
{

/** \returns the qualified, readable name of `type` ("VantorelLab::GameController"). */
std::string DemangledName(const std::type_info& type);

/** \returns the qualified, readable name of T. */
template <typename T> std::string TypeName()
{
    return DemangledName(typeid(T));
}

} // namespace Engine
