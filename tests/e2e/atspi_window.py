"""What the end-to-end tests read of the running program on the accessibility bus (AT-SPI)."""
import pyatspi


def application_of(pid):
    """The program's accessible application once it shows a window, or None."""
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid and application.childCount > 0:
            return application
    return None


def controls_below(node):
    """Every accessible object below node, but not the cells of a table: they are read through its
    table interface, not walked one by one."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_TABLE:
            yield from controls_below(child)
