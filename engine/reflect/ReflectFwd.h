#pragma once

// What a class needs to declare its field table, `static void Reflect(TypeBuilder<T>& t);`,
// with the definition in a source file that includes "engine/reflect/TypeBuilder.h".
namespace engine {

template <class T>
class TypeBuilder;

}  // namespace engine
