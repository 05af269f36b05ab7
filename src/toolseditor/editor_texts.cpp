/*
 * Holds the wording of the Tools editor in English, Catalan and Spanish. One function per language
 * builds a complete EditorTexts, and TextsFor keeps one copy of each and hands out a reference to
 * the one asked for. The three builders fill the same fields by position, so a text added, removed
 * or moved in one must be changed at the same place in the other two.
 */
#include "toolseditor/editor_texts.h"

namespace grafopt::toolseditor {
namespace {

// The order of the strings is what ties each to its field. Two neighbours swapped still compile,
// as both are plain strings, and would only show up as a wrong label on the screen.
EditorTexts English() {
  // The markers %1 and %2 are places for values, in the form QString::arg fills; a text must keep
  // the markers its counterparts have. In the text on long lines, %1 is the number of such lines
  // and %2 the number of the first. The limits 12 and 255 are written out as digits here, so a
  // change of kEditorMaxTools or kMenuLineMax has to be carried into all three languages by hand.
  return {
      QStringLiteral("Tools edition"),
      QStringLiteral("Tools"),
      QStringLiteral("Tool"),
      {QStringLiteral("Title"), QStringLiteral("File"), QStringLiteral("Work directory"),
       QStringLiteral("Parameters")},
      QStringLiteral("Confirm erasing"),
      QStringLiteral("Erase "),
      QStringLiteral("Store tool"),
      QStringLiteral("New tool"),
      QStringLiteral("Erase tool"),
      QStringLiteral("Browse for the file"),
      QStringLiteral("Open"),
      QStringLiteral("Tool not stored"),
      QStringLiteral("The list holds %1 tools; it takes 12 at most. Erase a tool to add another."),
      QStringLiteral("A tool needs a title: the list ends at a tool without one, and the tools "
                     "behind it would be lost."),
      QStringLiteral("The field \"%1\" holds a line break; each field must be one line."),
      QStringLiteral("The field \"%1\" holds the character \"%2\", which Tools.rel cannot hold."),
      QStringLiteral("Tools not saved"),
      QStringLiteral("The list is still open; nothing typed is lost."),
      QStringLiteral("Not part of the list"),
      QStringLiteral("Tools.rel holds lines after the end of its list; they are not part of "
                     "the list."),
      QStringLiteral("Tools.rel holds lines longer than 255 characters (%1, the first is line "
                     "%2); the list shows their first 255 characters, as Grafopt reads them."),
      QStringLiteral("Ok asks before it writes the list without them."),
      QStringLiteral("Write the list without them?"),
  };
}

// The accented letters become UTF-16 when compiled, so the source must stay in the encoding the
// compiler expects. Where a text is split over several literals they are joined with nothing
// between them, hence the blank at the end of each piece but the last.
EditorTexts Catalan() {
  return {
      QStringLiteral("Edició eines"),
      QStringLiteral("Eines"),
      QStringLiteral("Eina"),
      {QStringLiteral("Títol"), QStringLiteral("Fitxer"), QStringLiteral("Directori de treball"),
       QStringLiteral("Paràmetres")},
      QStringLiteral("Confirmar eliminació"),
      QStringLiteral("Eliminar "),
      QStringLiteral("Desar eina"),
      QStringLiteral("Eina nova"),
      QStringLiteral("Eliminar eina"),
      QStringLiteral("Cercar el fitxer"),
      QStringLiteral("Obrir"),
      QStringLiteral("Eina no desada"),
      QStringLiteral("La llista té %1 eines; n'admet 12 com a màxim. Elimineu una eina per "
                     "afegir-ne una altra."),
      QStringLiteral("Una eina necessita un títol: la llista acaba en una eina sense títol, i "
                     "les eines del darrere es perdrien."),
      QStringLiteral("El camp \"%1\" conté un salt de línia; cada camp ha de ser una sola línia."),
      QStringLiteral("El camp \"%1\" conté el caràcter \"%2\", que Tools.rel no pot desar."),
      QStringLiteral("Eines no desades"),
      QStringLiteral("La llista continua oberta; no es perd res del que heu escrit."),
      QStringLiteral("Fora de la llista"),
      QStringLiteral("Tools.rel conté línies després del final de la llista; no formen part "
                     "de la llista."),
      QStringLiteral("Tools.rel conté línies de més de 255 caràcters (%1, la primera és la "
                     "línia %2); la llista en mostra els primers 255 caràcters, com els llegeix "
                     "Grafopt."),
      QStringLiteral("Ok pregunta abans d'escriure la llista sense elles."),
      QStringLiteral("Voleu escriure la llista sense elles?"),
  };
}

// The text "¿Eliminar " opens a question that it does not close, and ends in a blank: it is the
// beginning of a sentence, not a whole one, as are its English and Catalan counterparts.
EditorTexts Spanish() {
  return {
      QStringLiteral("Edición utilidades"),
      QStringLiteral("Utilidades"),
      QStringLiteral("Utilidad"),
      {QStringLiteral("Título"), QStringLiteral("Fichero"), QStringLiteral("Directorio de trabajo"),
       QStringLiteral("Parámetros")},
      QStringLiteral("Confirmar eliminación"),
      QStringLiteral("¿Eliminar "),
      QStringLiteral("Guardar utilidad"),
      QStringLiteral("Utilidad nueva"),
      QStringLiteral("Eliminar utilidad"),
      QStringLiteral("Buscar el fichero"),
      QStringLiteral("Abrir"),
      QStringLiteral("Utilidad no guardada"),
      QStringLiteral("La lista tiene %1 utilidades; admite 12 como máximo. Elimine una utilidad "
                     "para añadir otra."),
      QStringLiteral("Una utilidad necesita un título: la lista acaba en una utilidad sin "
                     "título, y las utilidades de detrás se perderían."),
      QStringLiteral(
          "El campo \"%1\" contiene un salto de línea; cada campo debe ser una sola línea."),
      QStringLiteral(
          "El campo \"%1\" contiene el carácter \"%2\", que Tools.rel no puede guardar."),
      QStringLiteral("Utilidades no guardadas"),
      QStringLiteral("La lista sigue abierta; no se pierde nada de lo escrito."),
      QStringLiteral("Fuera de la lista"),
      QStringLiteral("Tools.rel contiene líneas después del final de la lista; no forman "
                     "parte de la lista."),
      QStringLiteral("Tools.rel contiene líneas de más de 255 caracteres (%1, la primera es "
                     "la línea %2); la lista muestra sus primeros 255 caracteres, como los lee "
                     "Grafopt."),
      QStringLiteral("Ok pregunta antes de escribir la lista sin ellas."),
      QStringLiteral("¿Escribir la lista sin ellas?"),
  };
}

}  // namespace

// The first call builds all three sets, whichever language it asks for; later calls only pick one.
// The sets are static, so the reference returned stays valid after the call and no caller owns or
// frees it.
const EditorTexts& TextsFor(EditorLanguage language) {
  static const EditorTexts english = English();
  static const EditorTexts catalan = Catalan();
  static const EditorTexts spanish = Spanish();
  // Without a default label, compilers that warn about unhandled enumerators can point here when a
  // language is added. Until it has a case of its own, such a value falls through to the English
  // texts below.
  switch (language) {
    case EditorLanguage::Catalan:
      return catalan;
    case EditorLanguage::Spanish:
      return spanish;
    case EditorLanguage::English:
      break;
  }
  return english;
}

}  // namespace grafopt::toolseditor
