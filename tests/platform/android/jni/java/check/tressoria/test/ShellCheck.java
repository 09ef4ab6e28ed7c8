package tressoria.test;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

/** Reads the real shell classes' methods without running their static initialisers. */
public final class ShellCheck {
    private ShellCheck() {}

    /**
     * The JNI signature of the static method `name` of `className`: "" when the
     * class has none, "overloaded" when it has several, "no class" when the class
     * cannot be loaded.
     */
    public static String describe(String className, String name) {
        final Class<?> c;
        try {
            c = Class.forName(className, false, ShellCheck.class.getClassLoader());
        } catch (ClassNotFoundException | LinkageError e) {
            return "no class";
        }
        String found = "";
        for (Method m : c.getDeclaredMethods()) {
            if (!m.getName().equals(name) || !Modifier.isStatic(m.getModifiers())) continue;
            if (!found.isEmpty()) return "overloaded";
            found = signature(m);
        }
        return found;
    }

    private static String signature(Method m) {
        StringBuilder s = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) s.append(type(p));
        return s.append(')').append(type(m.getReturnType())).toString();
    }

    private static String type(Class<?> t) {
        if (t.isArray()) return "[" + type(t.getComponentType());
        if (t == void.class) return "V";
        if (t == boolean.class) return "Z";
        if (t == byte.class) return "B";
        if (t == char.class) return "C";
        if (t == short.class) return "S";
        if (t == int.class) return "I";
        if (t == long.class) return "J";
        if (t == float.class) return "F";
        if (t == double.class) return "D";
        return "L" + t.getName().replace('.', '/') + ";";
    }
}
